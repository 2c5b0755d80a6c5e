#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class World;
}

namespace app {

// Plays the game headless as a player would: from the home screen to the map, into the
// selected level, starts the mission, shoots the enemies as they come, and goes on with Next
// (or Retry) from the result screen, for a number of missions. It acts only through what a
// player can touch: buttons, and one fatal shot at a time on a live enemy.
class AutoplayBot {
public:
    struct Settings {
        int missions = 3;             // missions to finish before quitting
        double fixedDt = 1.0 / 60.0;  // frame time
        double thinkSeconds = 0.5;    // pause between two menu actions
        double shotSeconds = 1.2;     // time between two shots in a mission
        float headshotChance = 0.3f;  // share of shots that hit the head
        double stuckSeconds = 600;    // gives up when nothing moves on for this long
    };

    AutoplayBot(platform::World& world, Settings settings);

    // Runs until the missions are done, the game quits, or the frame limit; returns 0 when the
    // missions were played, 1 when the bot got stuck.
    int Run(std::optional<std::uint64_t> frameLimit);

private:
    // One decision between two frames; returns what it did ("" for nothing).
    std::string Act();
    bool Click(const std::string& path);
    bool ShootOneEnemy();

    platform::World& world_;
    Settings settings_;
    double nextActionAt_ = 0;
    double lastProgressAt_ = 0;
    int missionsFinished_ = 0;
    bool resultSeen_ = false;
};

}  // namespace app
