#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/BotPilot.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/shooter/PlayerController.h"

namespace campaign {
class GameManager;
}
namespace platform {
class World;
}

namespace app {

// Plays the game headless as a player would: from the home screen to the map, into the level
// the map marks current, starts the mission, plays it with the player's own controls (a
// BotPilot walks the navigation mesh to the enemies, aims and fires), and goes on with Next
// (or Retry) from the result screen, for a number of missions; then it says what the player
// has. It acts only through what a player can touch: buttons and the named controls.
//
// Its decisions fall in three parts, one a screen: the result screen, the running mission and
// the menus. The menus and the result screen are worked at a person's pace; the mission is
// steered every frame.
class AutoplayBot {
public:
    struct Settings {
        int missions = 3;             // missions to finish before quitting
        double fixedDt = 1.0 / 60.0;  // frame time
        double thinkSeconds = 0.5;    // pause between two menu actions
        float headshotChance = 0.3f;  // share of enemies it aims at the head
        double stuckSeconds = 600;    // gives up when nothing moves on for this long
    };

    AutoplayBot(platform::World& world, Settings settings);

    // Runs until the missions are done, the game quits, or the frame limit; returns 0 when the
    // missions were played, 1 when the bot got stuck. Logs Summary() at the end.
    int Run(std::optional<std::uint64_t> frameLimit);

    // A level by its place in the campaign, from 0.
    struct LevelPlace {
        int episode = 0;
        int level = 0;
        // As the map names its buttons: "1-4" for episode 0, level 3.
        std::string Name() const;
    };
    // The level to play next as the map shows it: the marked level of the first unlocked
    // episode whose marked level is unlocked and not yet won; when every marked level is won
    // (the campaign is done), the marked level of the last unlocked episode, so the end of the
    // campaign is played again. A marker past its episode's end marks the last level. Nothing
    // when no unlocked episode marks an unlocked level.
    static std::optional<LevelPlace> MarkedLevel(const campaign::GameManager& manager);
    // What the player has: coins, campaign progress as the home screen shows it, levels won,
    // and the level the map marks to play next.
    static std::string Summary();

private:
    // One decision between two frames; returns what it did ("" for nothing).
    std::string Act();
    std::string ActOnResult(double now);
    std::string ActInMission(double now);
    std::string SteerInMission();
    std::string ActInMenus(double now);
    bool Click(const std::string& path);

    platform::World& world_;
    Settings settings_;
    double nextActionAt_ = 0;
    double lastProgressAt_ = 0;
    int missionsFinished_ = 0;
    bool resultSeen_ = false;
    BotPilot pilot_;
    // The hits the player takes in the mission under way, heard from its controller.
    platform::Ref<platform::PlayerController> watchedPlayer_;
    platform::Subscription playerHit_;
    int hitsTaken_ = 0;
    int hitsTold_ = 0;
    float hitPoints_ = 0;
};

}  // namespace app
