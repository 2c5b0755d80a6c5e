#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/Episode.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"

namespace campaigntest {

constexpr double kFrame = 1.0 / 60;

// A test's own world and in-memory preference store, with the log muted and its history clean.
class GameTest {
public:
    GameTest() : store_(platform::PrefStore::Open(":memory:")) {
        platform::Log::SetEcho(false);
        platform::Log::ClearHistory();
        platform::Prefs::SetStore(store_.get());
    }
    ~GameTest() {
        world_.reset();
        platform::Prefs::SetStore(nullptr);
        platform::Log::SetEcho(true);
    }
    GameTest(const GameTest&) = delete;
    GameTest& operator=(const GameTest&) = delete;

    platform::World& world() { return *world_; }

    // Steps frames until `seconds` of real time have passed (at 60 frames a second).
    void RunFor(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) world_->Step(kFrame);
    }

    static bool LogMentions(std::string_view text) {
        for (const std::string& line : platform::Log::History())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::unique_ptr<platform::PrefStore> store_;
    std::unique_ptr<platform::World> world_ = std::make_unique<platform::World>();
};

// A campaign of `levelCounts.size()` episodes with those numbers of levels, numbered by
// position, with design values that tell the records apart: target 10*episode + level + 3,
// scene 2 + level % 3, time 100 + 10*episode + level, hint numbers (episode, episode + 4).
// Episode 0 and its level 0 are unlocked, everything else locked.
inline std::vector<campaign::Episode> SmallCampaign(const std::vector<int>& levelCounts) {
    std::vector<campaign::Episode> episodes;
    for (std::size_t e = 0; e < levelCounts.size(); ++e) {
        campaign::Episode episode;
        episode.Id = static_cast<int>(e);
        episode.unlockEpisode = static_cast<int>(e);
        episode.unlockLevel = static_cast<int>(e) + 4;
        episode.isUnlocked = e == 0;
        for (int l = 0; l < levelCounts[e]; ++l) {
            campaign::Level level;
            level.Id = l;
            level.levelTarget = 10 * static_cast<int>(e) + l + 3;
            level.levelSceneIndex = 2 + l % 3;
            level.time = 100 + 10 * static_cast<int>(e) + l;
            level.isUnlocked = e == 0 && l == 0;
            episode.levels.push_back(level);
        }
        episodes.push_back(std::move(episode));
    }
    return episodes;
}

}  // namespace campaigntest
