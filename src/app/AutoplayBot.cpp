#include "app/AutoplayBot.h"

#include <vector>

#include "app/ObjectPath.h"
#include "campaign/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace app {
namespace {
const std::string kResultPanel = "PlayerWonHandler/PlayerWonWidgit";
const std::string kTargetPlay = "LevelTargetHandler/PlayerTargetWidgit/playButton";

std::string TextAt(const platform::World& world, const std::string& path) {
    platform::GameObject* object = FindByPath(world, path);
    auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}
}  // namespace

AutoplayBot::AutoplayBot(platform::World& world, Settings settings)
    : world_(world), settings_(settings) {}

int AutoplayBot::Run(std::optional<std::uint64_t> frameLimit) {
    std::uint64_t frames = 0;
    platform::Log::Write("Autoplay: playing " + std::to_string(settings_.missions) + " mission(s)");
    while (!world_.QuitRequested() && (!frameLimit || frames < *frameLimit)) {
        if (missionsFinished_ >= settings_.missions) {
            platform::Log::Write("Autoplay: done");
            return 0;
        }
        std::string action = Act();
        if (!action.empty()) {
            platform::Log::Write("Autoplay: " + action);
            lastProgressAt_ = world_.RealTime();
        }
        if (world_.RealTime() - lastProgressAt_ > settings_.stuckSeconds) {
            platform::Log::Write("Autoplay: stuck, nothing to do for " +
                                 std::to_string(static_cast<int>(settings_.stuckSeconds)) + " s");
            return 1;
        }
        world_.Step(settings_.fixedDt);
        ++frames;
    }
    return 0;
}

bool AutoplayBot::Click(const std::string& path) {
    platform::GameObject* object = FindByPath(world_, path);
    if (!object || !object->ActiveInHierarchy()) return false;
    auto* button = object->GetComponent<platform::Button>();
    return button && button->Click();
}

bool AutoplayBot::ShootOneEnemy() {
    std::vector<platform::CharacterDamage*> live;
    platform::NPCRegistry::CollectLiveNPCs(live);
    for (platform::CharacterDamage* npc : live) {
        if (npc->isGoodNPC) continue;
        platform::HitInfo hit;
        hit.damage = npc->hitPoints;
        hit.isHeadshot = platform::Random::Value() < settings_.headshotChance;
        hit.fromPlayer = true;
        npc->ApplyDamage(hit);
        return true;
    }
    return false;
}

std::string AutoplayBot::Act() {
    double now = world_.RealTime();
    if (now < nextActionAt_) return {};

    // The result screen: note it once, then go on.
    if (ActiveAtPath(world_, kResultPanel)) {
        if (!resultSeen_) {
            resultSeen_ = true;
            ++missionsFinished_;
            nextActionAt_ = now + settings_.thinkSeconds * 2;
            return "result \"" + TextAt(world_, kResultPanel + "/PopupTitle") + "\", total " +
                   TextAt(world_, kResultPanel + "/PlayerTotalRewardText") + " coins";
        }
        if (missionsFinished_ >= settings_.missions) return {};
        std::string label = TextAt(world_, kResultPanel + "/NextButton/NextButtonText");
        if (Click(kResultPanel + "/NextButton")) {
            nextActionAt_ = now + settings_.thinkSeconds * 8;  // the scene change takes 2 s
            return "clicked " + label;
        }
        return {};
    }
    resultSeen_ = false;

    if (Click(kTargetPlay)) {
        nextActionAt_ = now + settings_.thinkSeconds;
        return "started the mission";
    }
    if (ActiveAtPath(world_, "TargetHandler")) {
        if (ShootOneEnemy()) {
            nextActionAt_ = now + settings_.shotSeconds;
            return "shot an enemy";
        }
        return {};
    }
    if (Click("HomeWidget/CompaignButton")) {
        nextActionAt_ = now + settings_.thinkSeconds;
        return "opened the map";
    }
    if (ActiveAtPath(world_, "MapWidget")) {
        campaign::GameManager* manager = campaign::GameManager::Instance.Get();
        if (!manager) return {};
        std::string level = std::to_string(manager->currentEpisode.Id + 1) + "-" +
                            std::to_string(manager->currentLevel.Id + 1);
        nextActionAt_ = now + settings_.thinkSeconds;
        if (Click("LevelButton" + level)) return "chose level " + level;
        if (Click("EpisodeCell" + std::to_string(manager->currentEpisode.Id + 1) + "/MapCell"))
            return "opened episode " + std::to_string(manager->currentEpisode.Id + 1);
    }
    return {};
}

}  // namespace app
