#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "campaign/GameManager.h"
#include "campaign/LoadingWidget.h"
#include "mission/TargetHandler.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/PlayerController.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace missiontest {

using testsupport::kFrame;
// One raise of TargetHandler::OnPlayerWon.
struct WonRaise {
    int kills;
    int headshots;
    float timeRemaining;
    bool isWon;
};

// Keeps every raise of the mission-end event while it lives.
class WonRecorder {
public:
    WonRecorder() {
        subscription_ = mission::TargetHandler::OnPlayerWon.Subscribe(
            [this](int kills, int headshots, float timeRemaining, bool isWon) {
                raises.push_back({kills, headshots, timeRemaining, isWon});
            });
    }
    std::vector<WonRaise> raises;

private:
    platform::Subscription subscription_;
};

// A level's design values for a test campaign.
struct LevelDesign {
    int target;
    std::int64_t time;
    int sceneIndex = 1;
};

// A test world with a campaign manager (one episode of the given
// levels, the first selected) that survives scene loads.
class MissionTest : public testsupport::TestWorld {
public:
    explicit MissionTest(std::vector<LevelDesign> levels = {{5, 100}}) {
        platform::Random::Seed(7);
        campaign::Episode episode;
        episode.isUnlocked = true;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            campaign::Level level;
            level.Id = static_cast<int>(i);
            level.levelTarget = levels[i].target;
            level.time = levels[i].time;
            level.levelSceneIndex = levels[i].sceneIndex;
            level.isUnlocked = i == 0;
            episode.levels.push_back(level);
        }
        manager_ = world()
                       .CreateObject("GameManager")
                       ->AddComponent<campaign::GameManager>(
                           [&](campaign::GameManager& m) { m.episodes = {episode}; });
    }

    campaign::GameManager& manager() { return *manager_; }

    // A bare tracker with its three HUD texts, as a mission scene holds it.
    mission::TargetHandler* AddTracker() {
        platform::GameObject* root = world().CreateObject("TargetHandler");
        auto text = [&](const char* name) {
            return world()
                .CreateObject(name, root)
                ->AddComponent<platform::Text>([](platform::Text& t) { t.text = "scene text"; });
        };
        platform::Text* enemyKills = text("EnemyKillsText");
        platform::Text* playerKills = text("PlayerKillsText");
        platform::Text* timer = text("TimmerText");
        return root->AddComponent<mission::TargetHandler>([=](mission::TargetHandler& t) {
            t.EnemyKillsText = enemyKills;
            t.PlayerKillsText = playerKills;
            t.TimmerText = timer;
        });
    }

    // An NPC killed by one hit, as the player's shot would kill it.
    void Kill(bool isGoodNPC = false, bool isHeadshot = false) {
        auto* npc = world().CreateObject("NPC")->AddComponent<platform::CharacterDamage>(
            [isGoodNPC](platform::CharacterDamage& d) {
                d.hitPoints = 10;
                d.isGoodNPC = isGoodNPC;
            });
        npc->ApplyDamage(100, isHeadshot);
    }
    void KillHostiles(int count) {
        for (int i = 0; i < count; ++i) Kill();
    }

    // The player character; KillPlayer raises the framework's died notification a second of
    // game time later.
    platform::PlayerController* AddPlayer() {
        player_ = world().CreateObject("Player")->AddComponent<platform::PlayerController>();
        return player_;
    }
    void KillPlayer() {
        if (!player_) AddPlayer();
        player_->ApplyDamage(1000);
    }

    static std::string TextOf(const platform::Ref<platform::Text>& text) {
        return text ? text->GetText() : "<none>";
    }

private:
    campaign::GameManager* manager_ = nullptr;
    platform::PlayerController* player_ = nullptr;
};

}  // namespace missiontest
