#include "mission/TargetHandler.h"

#include <cstddef>

#include "campaign/GameManager.h"
#include "campaign/Utilities.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/TimerScheduler.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/PlayerController.h"

namespace mission {
namespace {

// Matches the tolerance of the timer scheduler and of game-time waits.
constexpr double kEpsilon = 1e-6;

void SetText(const platform::Ref<platform::Text>& text, std::string value) {
    if (platform::Text* t = text.Get()) t->SetText(std::move(value));
}

// The level being played, or nullptr (logged) when there is no campaign manager or its
// selection names no level of its campaign.
const campaign::Level* SelectedLevel() {
    const campaign::GameManager* manager = campaign::GameManager::Instance.Get();
    if (!manager) {
        platform::Log::Write("TargetHandler: no campaign manager; the mission has no target");
        return nullptr;
    }
    const campaign::Level* level = manager->SelectedLevel();
    if (!level) platform::Log::Write("TargetHandler: the selected level is not in the campaign");
    return level;
}

}  // namespace

std::string TargetHandler::FloatToTime(float toConvert, std::string_view format) {
    return campaign::Utilities::FloatToTime(toConvert, format);
}

void TargetHandler::Awake() {
    Instance = this;
    targetAchived = 0;
}

void TargetHandler::OnEnable() {
    npcKilled_ =
        platform::CharacterDamage::OnNPCKilled.Subscribe([this](bool isGoodNPC, bool isHeadshot) {
            CharacterDamage_OnNPCKilled(isGoodNPC, isHeadshot);
        });
    playerDied_ = platform::PlayerController::OnPlayerDied.Subscribe([this] { Die(); });
    SetTartget();
}

void TargetHandler::OnDisable() {
    npcKilled_.Reset();
    playerDied_.Reset();
}

void TargetHandler::SetTartget() {
    // A mission that has ended stays ended, even if the tracker is switched off and on again.
    if (MissionEnded()) return;
    const campaign::Level* level = SelectedLevel();
    if (!level) return;
    target = level->levelTarget;
    timeLimit_ = static_cast<float>(level->time);
    targetAchived = 0;
    SetText(PlayerKillsText, "0/" + std::to_string(target));
    _testTimer.Cancel();  // a tracker switched on again restarts its mission timer
    timerEndsAt_ = gameObject().world().GameTime() + static_cast<double>(timeLimit_);
    _testTimer = platform::TimerScheduler::Register(
        timeLimit_, [this] { TimeOut(); }, [this](float elapsed) { ShowTime(elapsed); }, this);
    platform::Log::Write("On Start Analytics turned off");
}

void TargetHandler::ShowTime(float elapsed) {
    SetText(TimmerText, FloatToTime(timeLimit_ - elapsed, kTimeFormat));
}

void TargetHandler::TimeOut() {
    if (state_ != MissionState::Running) return;
    state_ = MissionState::TimedOut;
    OnPlayerWon.Raise(targetAchived, headshots, 0.0f, false);
}

void TargetHandler::CharacterDamage_OnNPCKilled(bool isGoodNPC, bool isHeadshot) {
    if (isGoodNPC)
        ++myteamkills;
    else
        ++targetAchived;
    if (isHeadshot) {
        ++headshots;
        platform::Log::Write("headshots:" + std::to_string(headshots));
    }
    // Only the first death at or past the target ends the mission; later ones just count, and
    // the won raise reports the counts as they stand when it runs.
    if (targetAchived >= target && state_ == MissionState::Running) {
        state_ = MissionState::TargetReached;
        _testTimer.Cancel();
        SetText(TimmerText, "");
        wonCall_ = platform::DelayedCall::After(
            kWonDelaySeconds, [this] { RaiseWon(); }, this);
    }
    ShowKills();
}

void TargetHandler::ShowKills() {
    SetText(PlayerKillsText, std::to_string(targetAchived) + "/" + std::to_string(target));
    SetText(EnemyKillsText, "Enemy Kills: " + std::to_string(myteamkills));
}

void TargetHandler::RaiseWon() {
    if (state_ != MissionState::TargetReached) return;
    state_ = MissionState::Won;
    OnPlayerWon.Raise(targetAchived, headshots, TimeRemaining(), true);
}

float TargetHandler::TimeRemaining() const {
    if (gameObject().world().GameTime() >= timerEndsAt_ - kEpsilon) return 0;
    return _testTimer.GetTimeRemaining();
}

void TargetHandler::Die() {
    AcceptPlayerDeath();
}

bool TargetHandler::AcceptPlayerDeath() {
    if (state_ == MissionState::PlayerDead) return true;
    if (state_ != MissionState::Running) return false;
    state_ = MissionState::PlayerDead;
    _testTimer.Cancel();
    SetText(TimmerText, "");
    return true;
}

}  // namespace mission
