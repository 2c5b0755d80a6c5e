/*
 * Drives a whole game session by alternating one decision with one world step until the wanted
 * missions are counted, the game quits, the frames run out or nothing has happened for too long.
 * Each decision is made afresh from which panels are active, so no record of the current screen is
 * kept. Clicks push a shared earliest time for the next one, while steering ignores that pause. A
 * non-empty answer from a decision is both the log text and the proof of progress that restarts
 * the stuck clock.
 */
#include "app/AutoplayBot.h"

#include <algorithm>
#include <vector>

#include "app/ObjectPath.h"
#include "campaign/GameManager.h"
#include "campaign/PrefKeys.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace app {
namespace {
const std::string kResultPanel = "PlayerWonHandler/PlayerWonWidgit";
const std::string kTargetPlay = "LevelTargetHandler/PlayerTargetWidgit/playButton";

// A missing object or one without a Text gives an empty string, so a result line is still written
// with a gap in it.
std::string TextAt(const platform::World& world, const std::string& path) {
    platform::GameObject* object = FindByPath(world, path);
    auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}
}  // namespace

std::string AutoplayBot::LevelPlace::Name() const {
    return platform::Format::Int(episode + 1) + "-" + platform::Format::Int(level + 1);
}

std::optional<AutoplayBot::LevelPlace> AutoplayBot::MarkedLevel(
    const campaign::GameManager& manager) {
    std::optional<LevelPlace> lastMarked;
    for (const campaign::Episode& episode : manager.episodes) {
        if (!episode.isUnlocked || episode.levels.empty()) continue;
        const int count = static_cast<int>(episode.levels.size());
        // The empty check above must stay, since clamp needs its upper bound to be no lower than
        // 0. With 10 levels a marker of 12 becomes 9, and -1 becomes 0.
        const int marker = std::clamp(episode.currentLevel, 0, count - 1);
        const campaign::Level& level = episode.levels[static_cast<std::size_t>(marker)];
        if (!level.isUnlocked) continue;
        lastMarked = LevelPlace{episode.Id, marker};
        // The first unfinished level ends the search; a finished one stays as the fallback,
        // replaced by that of any later unlocked episode.
        if (!level.isCompleted) return lastMarked;
    }
    return lastMarked;
}

std::string AutoplayBot::Summary() {
    const int coins =
        platform::Prefs::GetInt(campaign::PrefKeys::kCoins, campaign::PrefKeys::kCoinsDefault);
    std::string summary = "the player has " + platform::Format::Int(coins) + " coins";
    const campaign::GameManager* manager = campaign::GameManager::Instance.Get();
    if (!manager) return summary + "; no campaign is loaded";
    int won = 0, levels = 0;
    for (const campaign::Episode& episode : manager->episodes) {
        levels += static_cast<int>(episode.levels.size());
        won += static_cast<int>(std::count_if(episode.levels.begin(), episode.levels.end(),
                                              [](const auto& l) { return l.isCompleted; }));
    }
    // Rounded as the home screen rounds it.
    const float progress = manager->GameProgress();
    const double percent = platform::Format::RoundToEven(static_cast<double>(progress * 100.0f));
    summary += ", campaign " + platform::Format::Int(static_cast<long long>(percent)) +
               "% complete (" + platform::Format::Int(won) + " of " +
               platform::Format::Int(levels) + " levels won)";
    const std::optional<LevelPlace> next = MarkedLevel(*manager);
    return summary + (next ? ", next level " + next->Name() : ", no level open to play");
}

namespace {
BotPilot::Settings PilotSettings(const AutoplayBot::Settings& settings) {
    BotPilot::Settings pilot;
    pilot.headshotChance = settings.headshotChance;
    return pilot;
}
}  // namespace

AutoplayBot::AutoplayBot(platform::World& world, Settings settings)
    : world_(world), settings_(settings), pilot_(PilotSettings(settings)) {}

// A quit or a reached frame limit also gives 0. The mission count is tested before deciding, so
// the frame that first notes the last result is still stepped before the loop ends.
int AutoplayBot::Run(std::optional<std::uint64_t> frameLimit) {
    std::uint64_t frames = 0;
    int status = 0;
    platform::Log::Write("Autoplay: playing " + std::to_string(settings_.missions) + " mission(s)");
    while (!world_.QuitRequested() && (!frameLimit || frames < *frameLimit)) {
        if (missionsFinished_ >= settings_.missions) {
            platform::Log::Write("Autoplay: done");
            break;
        }
        std::string action = Act();
        if (!action.empty()) {
            // One log line for each thing done or noticed.
            for (std::size_t from = 0; from <= action.size();) {
                // On the last line find gives npos, which min turns into the size, so the next
                // start lies past the end and the loop stops. For "a\nb" the starts are 0 and 2,
                // then 4 ends it.
                const std::size_t end = std::min(action.find('\n', from), action.size());
                platform::Log::Write("Autoplay: " + action.substr(from, end - from));
                from = end + 1;
            }
            lastProgressAt_ = world_.RealTime();
        }
        if (world_.RealTime() - lastProgressAt_ > settings_.stuckSeconds) {
            platform::Log::Write("Autoplay: stuck, nothing to do for " +
                                 std::to_string(static_cast<int>(settings_.stuckSeconds)) + " s");
            status = 1;
            break;
        }
        world_.Step(settings_.fixedDt);
        ++frames;
    }
    platform::Log::Write("Autoplay: " + std::to_string(missionsFinished_) + " mission(s) played; " +
                         Summary());
    return status;
}

// False also serves as the test that a screen or button is not there, so callers try a click and
// move on to the next possibility.
bool AutoplayBot::Click(const std::string& path) {
    platform::GameObject* object = FindByPath(world_, path);
    if (!object || !object->ActiveInHierarchy()) return false;
    auto* button = object->GetComponent<platform::Button>();
    return button && button->Click();
}

std::string AutoplayBot::Act() {
    const double now = world_.RealTime();
    const bool result = ActiveAtPath(world_, kResultPanel);
    // The result panel wins when both are active, so a finished mission is no longer steered.
    const bool mission = !result && ActiveAtPath(world_, "TargetHandler");
    // The mission is steered every frame, once its target panel is closed.
    if (mission && !ActiveAtPath(world_, kTargetPlay)) return SteerInMission();
    // Comes before the pause check so that the pilot lets go on the first frame without steering,
    // even when no click is due yet.
    pilot_.Release();
    if (now < nextActionAt_) return {};
    if (result) return ActOnResult(now);
    // The click that starts the next mission passes through here first, so that mission's result
    // will be counted anew.
    resultSeen_ = false;
    if (mission) return ActInMission(now);
    return ActInMenus(now);
}

// The result screen: note it once, then go on with Next (or Retry).
std::string AutoplayBot::ActOnResult(double now) {
    if (!resultSeen_) {
        resultSeen_ = true;
        ++missionsFinished_;
        // Two think times, 1 s by default, pass before the button is pressed.
        nextActionAt_ = now + settings_.thinkSeconds * 2;
        const std::string kills = TextAt(world_, kResultPanel + "/PlayerKillsCountText");
        return "result \"" + TextAt(world_, kResultPanel + "/PopupTitle") + "\", total " +
               TextAt(world_, kResultPanel + "/PlayerTotalRewardText") + " coins; " + kills +
               (kills == "1" ? " kill, " : " kills, ") + platform::Format::Int(hitsTaken_) +
               (hitsTaken_ == 1 ? " hit" : " hits") + " taken, " +
               platform::Format::Int(static_cast<long long>(std::max(0.0f, hitPoints_))) +
               " hit points left";
    }
    if (missionsFinished_ >= settings_.missions) return {};
    // Read before the click, which may change the scene and the label with it.
    const std::string label = TextAt(world_, kResultPanel + "/NextButton/NextButtonText");
    if (!Click(kResultPanel + "/NextButton")) return {};
    // By default 8 * 0.5 = 4 s, which outlasts the change.
    nextActionAt_ = now + settings_.thinkSeconds * 8;  // the scene change takes 2 s
    return "clicked " + label;
}

// The mission's target panel: close it to start.
std::string AutoplayBot::ActInMission(double now) {
    if (!Click(kTargetPlay)) return {};
    nextActionAt_ = now + settings_.thinkSeconds;
    return "started the mission";
}

// The running mission: the pilot plays it with the player's controls; the hits the player
// takes are noted as they come.
std::string AutoplayBot::SteerInMission() {
    auto* player = world_.FindComponent<platform::PlayerController>();
    // A different controller means a new mission, and the counts restart only here, so they still
    // hold this mission's hits when the result line is written. The hit points are copied for the
    // same reason: that line doesn't need the controller.
    if (player && player != watchedPlayer_.Get()) {
        watchedPlayer_ = player;
        hitsTaken_ = 0;
        hitsTold_ = 0;
        hitPoints_ = player->hitPoints;
        playerHit_ = player->Damaged.Subscribe([this](const platform::HitInfo&) {
            ++hitsTaken_;
            if (platform::PlayerController* hit = watchedPlayer_.Get()) hitPoints_ = hit->hitPoints;
        });
    }
    std::string note = pilot_.Steer(world_);
    // The hits land during the frames; each is told once, before the next decision, and those
    // that came together are told together with their number.
    if (hitsTaken_ > hitsTold_ && note.empty()) {
        // With 5 hits taken and 3 told this says "2 hits". If the pilot had something to say, the
        // untold hits wait for a later frame. Negative hit points are shown as 0 and fractions are
        // cut off.
        const int fresh = hitsTaken_ - hitsTold_;
        hitsTold_ = hitsTaken_;
        note = (fresh == 1 ? std::string("hit, ") : platform::Format::Int(fresh) + " hits, ") +
               platform::Format::Int(static_cast<long long>(std::max(0.0f, hitPoints_))) +
               " hit points left";
    }
    return note;
}

// The menus: home screen to the map, open the marked level's episode, start the level.
std::string AutoplayBot::ActInMenus(double now) {
    if (Click("HomeWidget/CompaignButton")) {
        nextActionAt_ = now + settings_.thinkSeconds;
        return "opened the map";
    }
    if (!ActiveAtPath(world_, "MapWidget")) return {};
    const campaign::GameManager* manager = campaign::GameManager::Instance.Get();
    if (!manager) return {};
    const std::optional<LevelPlace> marked = MarkedLevel(*manager);
    if (!marked) return {};
    // Set before either click is tried, so a map where neither button answers is tried again after
    // the pause, not every frame. The empty answer then leaves the stuck clock running.
    nextActionAt_ = now + settings_.thinkSeconds;
    // The level button goes first, and the episode is opened only when that fails. For episode 0,
    // level 3 the tries are "LevelButton1-4", then "EpisodeCell1/MapCell", and the level again
    // after the pause.
    if (Click("LevelButton" + marked->Name())) return "chose level " + marked->Name();
    const std::string episode = platform::Format::Int(marked->episode + 1);
    if (Click("EpisodeCell" + episode + "/MapCell")) return "opened episode " + episode;
    return {};
}

}  // namespace app
