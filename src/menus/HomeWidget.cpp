/*
 * Runs the menu's base screen: it shows the stored coins and the campaign progress, and turns
 * button clicks into calls on other screens, the ad manager or the platform. Awake claims Instance
 * and registers the screen by name, OnEnable binds the buttons, and Start decides whether to open
 * it. Most other screens are reached through MenuNavigation by name, while the map is called
 * directly. Collaborators such as the top bar, the map and the ad manager are looked up when
 * needed and skipped when absent.
 */
#include "menus/HomeWidget.h"

#include <cmath>
#include <string>

#include "ads/MyGlobalValues.h"
#include "ads/PkgManager.h"
#include "campaign/GameManager.h"
#include "campaign/LoadingWidget.h"
#include "campaign/PrefKeys.h"
#include "menus/MapWidget.h"
#include "menus/MenuNavigation.h"
#include "menus/TopBarWidget.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/OutwardLinks.h"

namespace menus {
namespace {

// Reads the stored value at each call, so a redraw picks up coins changed by another screen.
std::string CoinBalance() {
    return platform::Format::Int(
        platform::Prefs::GetInt(campaign::PrefKeys::kCoins, campaign::PrefKeys::kCoinsDefault));
}

void ShowTopBar() {
    if (TopBarWidget* topBar = TopBarWidget::Instance.Get()) topBar->Show();
}

}  // namespace

void HomeWidget::Awake() {
    // The early return also skips the registration, so this later screen does not put its own
    // actions under the name.
    if (Instance && Instance.Get() != this) return;  // a live home screen keeps the place
    Instance = this;
    MenuNavigation::Register(
        "HomeWidget", *this, [this] { Show(); }, [this] { Hide(); });
}

void HomeWidget::OnEnable() {
    // Runs again at each enabling; BindButtons empties both lists first, so old bindings do not
    // pile up beside the new ones.
    BindButtons();
    if (platform::Text* text = coinsText.Get()) text->SetText(CoinBalance());
    // The daily-reward calendar's notifications are listened to here once the calendar is part
    // of the build; the badge handlers are ready for them.
    Refresh();
}

void HomeWidget::OnDisable() {
    // clicks_ is left alone here; its bindings are replaced at the next OnEnable.
    activeClicks_.clear();
}

void HomeWidget::Start() {
    // The first home screen of a process shows no ad; each return to the menus asks for one.
    if (ads::PkgManager* manager = ads::PkgManager::Instance.Get(); manager && notFirstTime)
        manager->ShowIntrstitial();
    // Set only after the test above and shared by all home screens, so this start counts for the
    // next one.
    notFirstTime = true;
    campaign::GameManager* manager = campaign::GameManager::Instance.Get();
    // MapWidget::Start handles one non-empty type, "ShopWidget", and hides the loading overlay
    // itself; here that is done only when home is the screen to open.
    if (!manager || manager->type.empty()) {
        if (campaign::LoadingWidget* overlay = campaign::LoadingWidget::Instance.Get())
            overlay->Hide();
        Show();
    }
    // Otherwise the screen that the manager's type names opens itself. The menus hold no
    // pointer lock: nothing in the build locks the pointer to the game view yet.
}

void HomeWidget::BindButtons() {
    using platform::BindClick;
    clicks_.clear();
    clicks_.push_back(BindClick(SettingsButton, [this] { SettingsButtonClicked(); }));
    clicks_.push_back(BindClick(ExitButton, [this] { ExitButtonClicked(); }));
    clicks_.push_back(BindClick(ExitYesButton, [this] { ExitYesButtonClicked(); }));
    clicks_.push_back(BindClick(ExitNoButton, [this] { ExitNoButtonClicked(); }));
    clicks_.push_back(BindClick(AdButton, [this] { AdButtonClicked(); }));
    clicks_.push_back(BindClick(MoreGamesButton, [this] { OpenMoreGames(); }));
    clicks_.push_back(BindClick(RateButton, [this] { OpenRate(); }));
    activeClicks_.clear();
    activeClicks_.push_back(BindClick(CompaignButton, [this] { CompaignButtonClicked(); }));
    activeClicks_.push_back(BindClick(ShopButton, [this] { ShopButtonClicked(); }));
    activeClicks_.push_back(BindClick(DailyBonusButton, [this] { DailyRewardButtonClicked(); }));
    // Talents goes into clicks_, so unlike the three buttons before it, it stays bound while the
    // screen is disabled.
    clicks_.push_back(BindClick(TallentsButton, [this] { Talents(); }));
}

void HomeWidget::Show() {
    ShowTopBar();
    if (platform::GameObject* root = rootObject.Get()) root->SetActive(true);
    // Progress or coins may have changed while the root was hidden.
    Refresh();
}

void HomeWidget::Hide() {
    if (platform::GameObject* root = rootObject.Get()) root->SetActive(false);
}

void HomeWidget::Refresh() {
    const campaign::GameManager* manager = campaign::GameManager::Instance.Get();
    // Without a manager the screen reads 0%.
    float progress = manager ? manager->GameProgress() : 0.0f;
    // A campaign without episodes has no progress to show (0 / 0).
    if (!std::isfinite(progress)) progress = 0;
    // A progress of 0.254 becomes 25.4 and is shown as "25%", while the bar is filled to the
    // unrounded 0.254.
    const float percent = progress * 100.0f;  // single precision, as the bar's own value
    if (platform::Text* text = percentageText.Get())
        text->SetText(platform::Format::Int(static_cast<long long>(
                          platform::Format::RoundToEven(static_cast<double>(percent)))) +
                      "%");
    if (platform::Image* image = progressImage.Get()) image->SetFillAmount(progress);
    if (platform::Text* text = coinsText.Get()) text->SetText(CoinBalance());
}

void HomeWidget::CompaignButtonClicked() {
    // Goes through Instance so that the live home screen is the one hidden, even when the click
    // came to another one.
    if (HomeWidget* home = Instance.Get()) home->Hide();
    if (MapWidget* map = MapWidget::Instance.Get()) map->Show();
}

void HomeWidget::ShopButtonClicked() {
    MenuNavigation::Show("ShopWidget");
}

void HomeWidget::DailyRewardButtonClicked() {
    MenuNavigation::Show("DailyRewardWidget");
}

void HomeWidget::Talents() {
    ShowTopBar();
    MenuNavigation::Show("TalentsWidget");
}

void HomeWidget::SettingsButtonClicked() {
    MenuNavigation::Show("SettingsWidget");
}

void HomeWidget::RankingButtonClicked() {
    // Home goes up first, so that it lies beneath the ranking screen.
    Show();
    MenuNavigation::Show("RankingWidget");
}

void HomeWidget::PlayerProfileClicked() {
    MenuNavigation::Show("PlayerProfileWidget");
}

void HomeWidget::ExitButtonClicked() {
    // The early return keeps the popup and the video request to scene 0.
    if (platform::SceneManager::ActiveSceneIndex() != 0) {
        platform::SceneManager::LoadScene(0);
        return;
    }
    if (platform::GameObject* popup = ExitPopup.Get()) popup->SetActive(true);
    ShowVideoAd();  // the home screen listens for no reward of it
}

void HomeWidget::ExitYesButtonClicked() {
    platform::Application::Quit();
}

void HomeWidget::ExitNoButtonClicked() {
    if (platform::GameObject* popup = ExitPopup.Get()) popup->SetActive(false);
}

void HomeWidget::OpenMoreGames() {
    platform::OutwardLinks::OpenUrl(ads::MyGlobalValues::moregamesLink.Get());
}

void HomeWidget::OpenRate() {
    // The prefix ends with the query key, so the identifier must follow it directly.
    platform::OutwardLinks::OpenUrl(rateUrlPrefix +
                                    platform::OutwardLinks::ApplicationIdentifier());
}

void HomeWidget::AdButtonClicked() {}

void HomeWidget::ShowVideoAd() {
    if (ads::PkgManager* manager = ads::PkgManager::Instance.Get()) manager->ShowRewarded();
}

void HomeWidget::ShowAd() {}

void HomeWidget::RewardAvailableHandler() {
    if (platform::GameObject* badge = rewardAvailableNotification.Get()) badge->SetActive(true);
}

void HomeWidget::RewardClaimedHandler() {
    if (platform::GameObject* badge = rewardAvailableNotification.Get()) badge->SetActive(false);
}

}  // namespace menus
