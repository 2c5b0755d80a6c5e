#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/WorldValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace mission {

// The mission's result screen, one per mission scene. Hidden while the mission runs; when the
// mission ends (won or timed out through TargetHandler::OnPlayerWon, or the player's death) it
// freezes game time, shows the statistics with their coin rewards, pays the total into "Coins"
// and the kills into the career totals, and offers Next / Back after a win, Retry / Home after
// a failure. A rewarded video ("2xnow") doubles the shown total and pays the difference.
//
// It presents one end per mission: a second end (the player's death after the target was
// reached, a death notification arriving after a time-out) is ignored.
//
// The component must sit on an object that stays active while the panel (PlayerWonWidgit) is
// hidden: the scene change runs as one of its sequences.
class PlayerWonHandler final : public platform::Component {
public:
    static constexpr float kSceneChangeDelaySeconds = 2;
    static constexpr const char* kDoubleRewardType = "2xnow";

    // The result screen of the current mission; a new screen takes the place when there is no
    // live one.
    static inline platform::WorldInstance<PlayerWonHandler> Instance;

    platform::Ref<platform::GameObject> PlayerWonWidgit;  // the result panel
    platform::Ref<platform::Button> NextButton;           // "Next" after a win, else "Retry"
    platform::Ref<platform::Text> NextButtonText;
    platform::Ref<platform::Button> BackButton;  // "Back" after a win, else "Home"
    platform::Ref<platform::Text> BackButtonText;
    platform::Ref<platform::Button> DoubleRewardButton;  // its action is bound by the scene
    platform::Ref<platform::Button> RankingButton;       // its action is bound by the scene
    platform::Ref<platform::Text> PopupTitle;            // "MISSION COMPLETED" or "MISSION FAILED"
    platform::Ref<platform::Text> PlayerKillsCountText;
    platform::Ref<platform::Text> PlayerKillsRewardText;
    platform::Ref<platform::Text> PlayerHeadshotKillsCountText;
    platform::Ref<platform::Text> PlayerHeadshotKillsRewardText;
    platform::Ref<platform::Text> PlayerBonusKillsCountText;
    platform::Ref<platform::Text> PlayerBonusKillsRewardText;
    platform::Ref<platform::Text> PlayerFinishTimeText;
    platform::Ref<platform::Text> PlayerFinishTimeRewardText;
    platform::Ref<platform::Text> PlayerTotalRewardText;  // also read back by the double reward
    int eachKillReward = 200;  // coins per kill, per headshot and per bonus point

    // Handler of TargetHandler::OnPlayerWon.
    void OnPlayerWonHandler(int totalKills, int headshots, float timeRemaining, bool isWon);
    // Handler of the player's death: "MISSION FAILED" with the tracker's counts, no bonus and no
    // time, unless the mission has already ended another way (the tracker decides).
    void Die();
    // Fills the statistics and pays: "TotalKills", "HeadshotKills" and "Coins" grow by the
    // mission's values. Sums past the largest int are held at the largest int.
    void SetStats(int playerKills, int playerHeadshot, int bonus, float time);

    // Next after a win and Retry after a failure: the campaign manager's selected level.
    void NextButtonClickListner();
    void RestartButtonClicked();
    // Back after a win and Home after a failure: hides the panel, asks for an interstitial,
    // goes to the menus.
    void BackButtonClickListner();
    // Goes to the menus without an ad; bound to no button by this screen.
    void BackButtonClicked();
    // The scene change: loading overlay, 2 seconds of game time, then the scene by build index.
    platform::Sequence GotoScene(int sceneNum);

    // Asks for the double-reward video.
    void ShowVidFor2x();
    // Listener of PkgManager::grantReward: doubles the shown total when the reward is "2xnow".
    void GiveReward();

    // True once this screen has presented the mission's end.
    bool Presented() const { return presented_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::SequenceHandle sceneChange_;
    void PresentFailure();
    void ShowPanel(bool show);
    void AskForInterstitial();
    void StartGotoScene(int sceneNum);
    // Whether a button has already started the scene change.
    bool Leaving() const;

    bool presented_ = false;
    bool leaving_ = false;
    platform::Subscription grantReward_;
    platform::Subscription playerWon_;
    platform::Subscription playerDied_;
    platform::Subscription nextClick_;  // Next or Retry, bound when the mission ends
    platform::Subscription backClick_;  // Back or Home
};

}  // namespace mission
