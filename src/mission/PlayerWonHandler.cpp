#include "mission/PlayerWonHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "ads/MyGlobalValues.h"
#include "ads/PkgManager.h"
#include "campaign/GameManager.h"
#include "campaign/LoadingWidget.h"
#include "campaign/PrefKeys.h"
#include "campaign/TopBar.h"
#include "campaign/Utilities.h"
#include "mission/TargetHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/shooter/PlayerController.h"

namespace mission {
namespace {

using Coins = std::int64_t;

constexpr Coins kIntMax = std::numeric_limits<int>::max();
constexpr Coins kIntMin = std::numeric_limits<int>::min();
constexpr Coins kCoinsMax = std::numeric_limits<Coins>::max();
constexpr Coins kCoinsMin = std::numeric_limits<Coins>::min();

// A stored counter plus a change, held within the int range instead of wrapping: a balance
// that would pass the largest int stays at the largest int.
int HeldSum(int value, Coins change) {
    change = std::clamp(change, kIntMin - kIntMax, kIntMax - kIntMin);  // no 64-bit overflow
    return static_cast<int>(std::clamp(static_cast<Coins>(value) + change, kIntMin, kIntMax));
}

void AddToPref(std::string_view key, int defaultValue, Coins change) {
    platform::Prefs::SetInt(key, HeldSum(platform::Prefs::GetInt(key, defaultValue), change));
}

// Whole seconds of a time, the fraction dropped; held within the int range.
Coins WholeSeconds(float time) {
    if (std::isnan(time)) return 0;
    return static_cast<Coins>(std::clamp(std::trunc(static_cast<double>(time)),
                                         static_cast<double>(kIntMin),
                                         static_cast<double>(kIntMax)));
}

void SetText(const platform::Ref<platform::Text>& text, std::string value) {
    if (platform::Text* t = text.Get()) t->SetText(std::move(value));
}

// The shown total as a number; a text that is not a decimal number reads 0.
Coins ReadTotal(const platform::Ref<platform::Text>& text) {
    const platform::Text* t = text.Get();
    if (!t) return 0;
    const std::string& s = t->GetText();
    Coins value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size()) return 0;
    return value;
}

}  // namespace

void PlayerWonHandler::Awake() {
    if (!Instance) Instance = this;
}

void PlayerWonHandler::OnEnable() {
    grantReward_ = ads::PkgManager::grantReward.Subscribe([this] { GiveReward(); });
    if (const campaign::GameManager* manager = campaign::GameManager::Instance.Get()) {
        platform::Log::Write("Episode " + std::to_string(manager->currentEpisode.Id));
        platform::Log::Write("Level " + std::to_string(manager->currentLevel.Id));
    }
    playerWon_ = TargetHandler::OnPlayerWon.Subscribe(
        [this](int totalKills, int headshots, float timeRemaining, bool isWon) {
            OnPlayerWonHandler(totalKills, headshots, timeRemaining, isWon);
        });
    // Kept until the screen is destroyed, not only while it is active.
    if (!playerDied_.Subscribed())
        playerDied_ = platform::PlayerController::OnPlayerDied.Subscribe([this] { Die(); });
    ShowPanel(false);
}

void PlayerWonHandler::OnDisable() {
    grantReward_.Reset();
    playerWon_.Reset();
}

void PlayerWonHandler::OnDestroy() {
    playerDied_.Reset();
}

void PlayerWonHandler::OnPlayerWonHandler(int totalKills, int headshots, float timeRemaining,
                                          bool isWon) {
    if (presented_) return;  // the mission has already ended
    presented_ = true;
    platform::Time::SetScale(0);
    if (isWon) {
        SetText(NextButtonText, "Next");
        SetText(BackButtonText, "Back");
        SetText(PopupTitle, "MISSION COMPLETED");
        backClick_ = platform::BindClick(BackButton, [this] { BackButtonClickListner(); });
        nextClick_ = platform::BindClick(NextButton, [this] { NextButtonClickListner(); });
        SetStats(totalKills, headshots, platform::Random::Range(0, 2), timeRemaining);
        platform::Log::Write("Level Complete Ads Here");
    } else {
        PresentFailure();
        platform::Log::Write("Level Failed Ads Here");
    }
    ShowPanel(true);
    AskForInterstitial();
}

void PlayerWonHandler::Die() {
    if (presented_) return;
    // The tracker decides whether the death ends the mission: it does not once the target was
    // reached or the time ran out.
    if (TargetHandler* tracker = TargetHandler::Instance.Get();
        tracker && !tracker->AcceptPlayerDeath())
        return;
    PresentFailure();
}

void PlayerWonHandler::PresentFailure() {
    presented_ = true;
    platform::Time::SetScale(0);
    SetText(PopupTitle, "MISSION FAILED");
    SetText(NextButtonText, "Retry");
    SetText(BackButtonText, "Home");
    const TargetHandler* tracker = TargetHandler::Instance.Get();
    SetStats(tracker ? tracker->targetAchived : 0, tracker ? tracker->headshots : 0, 0, 0);
    backClick_ = platform::BindClick(BackButton, [this] { BackButtonClickListner(); });
    nextClick_ = platform::BindClick(NextButton, [this] { RestartButtonClicked(); });
    ShowPanel(true);
    AskForInterstitial();
}

void PlayerWonHandler::SetStats(int playerKills, int playerHeadshot, int bonus, float time) {
    using campaign::PrefKeys;
    AddToPref(PrefKeys::kTotalKills, PrefKeys::kTotalKillsDefault, playerKills);
    AddToPref(PrefKeys::kHeadshotKills, PrefKeys::kHeadshotKillsDefault, playerHeadshot);

    SetText(PlayerKillsCountText, std::to_string(playerKills));
    SetText(PlayerHeadshotKillsCountText, std::to_string(playerHeadshot));
    SetText(PlayerBonusKillsCountText, std::to_string(bonus));
    SetText(PlayerFinishTimeText, campaign::Utilities::FloatToTime(time, "#00:00"));

    // 64-bit sums: with int counts none of these can overflow.
    const Coins reward = eachKillReward;
    SetText(PlayerKillsRewardText, std::to_string(playerKills * reward));
    SetText(PlayerHeadshotKillsRewardText, std::to_string(playerHeadshot * reward));
    SetText(PlayerBonusKillsRewardText, std::to_string(bonus * reward));
    const Coins timeReward = WholeSeconds(time);
    SetText(PlayerFinishTimeRewardText, std::to_string(timeReward));
    const Coins total =
        timeReward + reward * (static_cast<Coins>(playerHeadshot) + playerKills + bonus);
    SetText(PlayerTotalRewardText, std::to_string(total));

    AddToPref(PrefKeys::kCoins, PrefKeys::kCoinsDefault, total);
    if (campaign::TopBar* topBar = campaign::TopBar::Instance.Get()) {
        topBar->Refresh();
        topBar->Show();
    }
}

void PlayerWonHandler::NextButtonClickListner() {
    if (Leaving()) return;
    platform::Time::SetScale(1);
    const campaign::GameManager* manager = campaign::GameManager::Instance.Get();
    if (!manager) {
        platform::Log::Write("PlayerWonHandler: no campaign manager; going to the menus");
        StartGotoScene(0);
        return;
    }
    StartGotoScene(manager->currentLevel.levelSceneIndex);
}

void PlayerWonHandler::RestartButtonClicked() {
    // After a failure the selection still names the level just played.
    NextButtonClickListner();
}

void PlayerWonHandler::BackButtonClickListner() {
    if (Leaving()) return;
    ShowPanel(false);
    platform::Time::SetScale(1);
    AskForInterstitial();
    StartGotoScene(0);
}

void PlayerWonHandler::BackButtonClicked() {
    if (Leaving()) return;
    platform::Time::SetScale(1);
    StartGotoScene(0);
}

bool PlayerWonHandler::Leaving() const {
    // The first press that changes the scene wins: a later one does nothing at all (no second
    // load, no hidden panel, no interstitial, no change of the time scale).
    return leaving_;
}

void PlayerWonHandler::StartGotoScene(int sceneNum) {
    leaving_ = true;
    sceneChange_ = StartSequence("GotoScene", GotoScene(sceneNum));
}

platform::Sequence PlayerWonHandler::GotoScene(int sceneNum) {
    if (campaign::LoadingWidget* overlay = campaign::LoadingWidget::Instance.Get()) overlay->Show();
    co_await platform::Wait::Seconds(kSceneChangeDelaySeconds);
    platform::SceneManager::LoadScene(sceneNum);
}

void PlayerWonHandler::ShowVidFor2x() {
    ads::MyGlobalValues::rewardType = kDoubleRewardType;
    // Without an ad manager (low-memory mode, a scene without one) no video is asked for.
    if (ads::PkgManager* ads = ads::PkgManager::Instance.Get()) ads->ShowRewarded();
}

void PlayerWonHandler::GiveReward() {
    if (ads::MyGlobalValues::rewardType != kDoubleRewardType) return;
    const Coins shown = ReadTotal(PlayerTotalRewardText);
    const Coins doubled = std::clamp(shown, kCoinsMin / 2, kCoinsMax / 2) * 2;
    SetText(PlayerTotalRewardText, std::to_string(doubled));
    AddToPref(campaign::PrefKeys::kCoins, campaign::PrefKeys::kCoinsDefault, shown);
}

void PlayerWonHandler::ShowPanel(bool show) {
    if (platform::GameObject* panel = PlayerWonWidgit.Get()) panel->SetActive(show);
}

void PlayerWonHandler::AskForInterstitial() {
    // Without an ad manager no interstitial is asked for; everything else goes on.
    if (ads::PkgManager* ads = ads::PkgManager::Instance.Get()) ads->ShowIntrstitial();
}

}  // namespace mission
