#pragma once

#include <string>
#include <string_view>

#include "campaign/MissionEnd.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/services/DelayedCall.h"
#include "platform/services/Timer.h"
#include "platform/ui/Text.h"

namespace mission {

// The running mission's objective tracker, one per mission scene. It takes the kill target and
// the time limit of the selected level, counts the NPC deaths the shooter framework reports,
// runs the mission timer and ends the mission: won 2 seconds after the kill that reaches the
// target, lost when the timer runs out. The player's death stops the timer; it ends the mission
// without a raise (the result screen hears of it from the framework).
//
// A mission ends exactly once: whichever end comes first decides, and every later one (more
// kills after the target, the timer completing in the deciding kill's frame, the player dying
// during the 2-second wait, a second death notification) is ignored.
class TargetHandler final : public platform::Component {
public:
    // How the tracker sees the mission. Every state after Running is final except
    // TargetReached, which becomes Won when the delayed raise runs.
    enum class MissionState { Running, TargetReached, Won, TimedOut, PlayerDead };

    static constexpr float kWonDelaySeconds = 2;
    static constexpr std::string_view kTimeFormat = "#00:00";

    // The tracker of the current mission; set each time a tracker is created.
    static inline platform::WorldInstance<TargetHandler> Instance;
    // The mission-end event: (kills, headshots, timeRemaining, isWon). Raised at most once per
    // mission; never for the player's death.
    static inline const platform::WorldEvent<int, int, float, bool>& OnPlayerWon =
        campaign::MissionEnd::OnPlayerWon;

    int targetAchived = 0;  // deaths of hostile NPCs: the count that must reach target
    int myteamkills = 0;    // deaths of NPCs flagged good
    int headshots = 0;      // NPC deaths by a headshot, good or not
    platform::Ref<platform::Text> EnemyKillsText;   // "Enemy Kills: {myteamkills}"
    platform::Ref<platform::Text> PlayerKillsText;  // "{targetAchived}/{target}"
    platform::Timer _testTimer;                     // the mission timer
    int target = 0;                                 // kills required, copied from the level
    platform::Ref<platform::Text> TimmerText;       // time left; empty once the timer stopped

    // Starts the objective and the timer from the selected level. Called on activation.
    void SetTartget();
    // Handler of the framework's NPC-killed event.
    void CharacterDamage_OnNPCKilled(bool isGoodNPC, bool isHeadshot);
    // Handler of the framework's player-died notification: stops the timer and clears its text
    // unless the mission has already ended another way.
    void Die();
    // The result screen's question when it hears of the player's death: true when the death
    // ends this mission (it becomes the end, if nothing else ended the mission before), false
    // when another end came first and the death is to be ignored.
    bool AcceptPlayerDeath();

    MissionState State() const { return state_; }
    // True once the mission's end has been decided (any state but Running).
    bool MissionEnded() const { return state_ != MissionState::Running; }

    static std::string FloatToTime(float toConvert, std::string_view format);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTime(float elapsed);
    void TimeOut();
    void RaiseWon();
    // The timer's time remaining, and 0 once its scheduled end has passed in game time, whatever
    // order the services are ticked in within the frame.
    float TimeRemaining() const;
    void ShowKills();

    MissionState state_ = MissionState::Running;
    float timeLimit_ = 0;     // the level's time limit T, captured when the mission starts
    double timerEndsAt_ = 0;  // game time at which the mission timer was due to end
    platform::DelayedCallHandle wonCall_;
    platform::Subscription npcKilled_;
    platform::Subscription playerDied_;
};

}  // namespace mission
