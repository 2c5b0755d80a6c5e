#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace menus {

// The menu scene's base screen: campaign progress and coins, and the way to every other menu
// screen. It sits on an object that is active when the scene loads and decides before its
// first frame whether its root object is shown. A scene object: each load of the menu scene
// makes a new one, which becomes Instance.
//
// Screens opened from here (shop, talents, daily rewards, ranking, profile, settings) lie over
// it and are reached through MenuNavigation by class name; one not in the scene is not opened.
class HomeWidget final : public platform::Component {
public:
    // The live home screen; a later one does not take the place while this one lives.
    static inline platform::WorldInstance<HomeWidget> Instance;

    platform::Ref<platform::GameObject> rootObject;  // everything the screen shows
    platform::Ref<platform::Button> AdButton;
    platform::Ref<platform::Button> TallentsButton;
    platform::Ref<platform::Button> DailyBonusButton;
    platform::Ref<platform::Button> ShopButton;
    platform::Ref<platform::Button> CompaignButton;
    platform::Ref<platform::Image> progressImage;  // fill amount = campaign progress
    platform::Ref<platform::Text> percentageText;  // campaign progress as a whole percentage
    platform::Ref<platform::GameObject> rewardAvailableNotification;  // daily-reward badge
    platform::Ref<platform::Button> SettingsButton;
    platform::Ref<platform::Button> ExitButton;
    platform::Ref<platform::Button> MoreGamesButton;
    platform::Ref<platform::Button> RateButton;
    platform::Ref<platform::Text> coinsText;
    platform::Ref<platform::GameObject> ExitPopup;
    platform::Ref<platform::Button> ExitYesButton;
    platform::Ref<platform::Button> ExitNoButton;
    // True once a home screen has started in this process (the first one shows no ad).
    static inline platform::WorldValue<bool> notFirstTime{false};

    // The store's app-details address the rate button opens, followed by this application's
    // identifier. (The more-games button opens ads::MyGlobalValues::moregamesLink.)
    std::string rateUrlPrefix = "https://play.google.com/store/apps/details?id=";

    // Shows the top bar, activates the root object, then redraws.
    void Show();
    void Hide();
    // Redraws the progress bar, the percentage and the coin balance.
    void Refresh();

    void CompaignButtonClicked();
    void ShopButtonClicked();
    void DailyRewardButtonClicked();
    void Talents();
    void SettingsButtonClicked();
    // Bound by the screen layout only (the ranking and profile entries), never by code.
    void RankingButtonClicked();
    void PlayerProfileClicked();
    // Outside scene 0 this leads back to it; in scene 0 it opens the exit popup.
    void ExitButtonClicked();
    void ExitYesButtonClicked();
    void ExitNoButtonClicked();
    void OpenMoreGames();
    void OpenRate();
    void AdButtonClicked();

    // Asks the ad placement manager, when there is one, for a rewarded video.
    void ShowVideoAd();
    // Does nothing; kept for layouts that bind it.
    void ShowAd();

    // Listeners of the daily-reward calendar's reward-available and reward-claimed
    // notifications: the badge is shown while a reward can be claimed.
    void RewardAvailableHandler();
    void RewardClaimedHandler();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void BindButtons();

    // The buttons' bindings: the campaign, shop and daily-reward ones only while the screen is
    // active, the others for as long as it lives.
    std::vector<platform::Subscription> clicks_;
    std::vector<platform::Subscription> activeClicks_;
};

}  // namespace menus
