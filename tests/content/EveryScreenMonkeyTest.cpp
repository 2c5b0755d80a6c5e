#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCRegistry.h"
#include "platform/shooter/PlayerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerRouter.h"
#include "support/TestWorld.h"

// The whole game pressed at random as a restless player would: taps on whatever button a finger
// can reach (mostly heading for a mission or on from a result), the pause key, waits of any
// length, and in a mission soldiers shot down and the player hit, so that missions are won, lost
// and left. Under the sanitizers a handler that outlived its screen, or a screen that outlived its
// scene, shows up here; and the game never ends up with nothing left to press.
namespace content {
namespace {

class MonkeyRun : public testsupport::TestWorld {
public:
    explicit MonkeyRun(unsigned seed) : random_(seed) {
        world().SetSceneList(SceneList());
        world().OpenScene(kStartupScene);
        RunFor(5.1);
    }

    // The buttons a finger could press now.
    std::vector<platform::Button*> Pressable() {
        std::vector<platform::Button*> buttons;
        world().FindComponents(buttons);
        std::erase_if(buttons, [](const platform::Button* b) { return !b->CanBeClicked(); });
        return buttons;
    }

    // One random act; returns the name of what it did, for the trace.
    std::string Act() {
        const int roll = Pick(100);
        if (roll < 8) {
            platform::Input::Press("Pause");
            Step();
            return "Pause";
        }
        if (roll < 20) {
            const int frames = 1 + Pick(240);
            Step(frames);
            return "wait " + std::to_string(frames);
        }
        const bool inMission = world().ActiveSceneName().starts_with("Mission");
        if (inMission && roll < 30) {
            // The player shoots a soldier down, or is shot.
            if (roll < 27) {
                std::vector<platform::CharacterDamage*> live;
                platform::NPCRegistry::CollectLiveNPCs(live);
                std::erase_if(live, [](const platform::CharacterDamage* npc) {
                    return npc->isGoodNPC || npc->IsDead();
                });
                if (live.empty()) return "no soldier left";
                platform::HitInfo shot;
                shot.damage = live.front()->hitPoints;
                shot.isHeadshot = roll % 2 == 0;
                shot.fromPlayer = true;
                live.front()->ApplyDamage(shot);
                Step();
                return "a soldier shot";
            }
            auto* player = world().FindComponent<platform::PlayerController>();
            if (!player) return "no player";
            player->ApplyDamage(40);
            Step();
            return "the player hit";
        }
        // A finger on a button it can reach (one under another screen is not pressed), the one
        // pressed least so far first, so that the run goes on to new screens.
        std::vector<platform::Button*> buttons = Pressable();
        std::shuffle(buttons.begin(), buttons.end(), random_);
        std::stable_sort(buttons.begin(), buttons.end(),
                         [this](const platform::Button* a, const platform::Button* b) {
                             return taps_[a->gameObject().Name()] < taps_[b->gameObject().Name()];
                         });
        // Half the time the player heads for a mission, or plays on from a result, instead.
        if (Pick(2) == 0)
            std::stable_partition(buttons.begin(), buttons.end(), [](const platform::Button* b) {
                const std::string& name = b->gameObject().Name();
                return name == "CompaignButton" || name == "MapCell" ||
                       name.starts_with("LevelButton") || name == "playButton" ||
                       name == "NextButton";
            });
        // In a mission the player seldom leaves it.
        if (inMission && Pick(8) != 0)
            std::erase_if(buttons, [](const platform::Button* b) {
                return b->gameObject().Name() == "BackToMenuButton";
            });
        for (platform::Button* button : buttons) {
            platform::GameObject& target = button->gameObject();
            if (target.Name() == "ExitYesButton") continue;  // quits the game
            platform::PointerRouter finger;
            const std::string name = target.Name();  // the press may end its scene
            if (!finger.Drag(world(), target, {0, 0}).reached) continue;
            ++taps_[name];
            Step(1 + Pick(4));
            return "tap " + name;
        }
        Step();
        return "nothing to press";
    }

private:
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    std::mt19937 random_;
    std::map<std::string, int> taps_;
};

TEST(EveryScreenMonkeyTest, RandomPressesNeverCrashAndAlwaysLeaveSomethingToPress) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        MonkeyRun run(seed);
        std::vector<std::string> trace;
        for (int step = 0; step < 600; ++step) {
            trace.push_back(run.Act());
            if (step % 50 != 49) continue;
            // Past any transition under way, something can be pressed.
            run.RunFor(4);
            if (run.Pressable().empty()) {
                std::string last;
                for (std::size_t i = trace.size() > 12 ? trace.size() - 12 : 0; i < trace.size();
                     ++i)
                    last += "\n  " + trace[i];
                FAIL() << "nothing to press in scene " << run.world().ActiveSceneName()
                       << " after:" << last;
            }
        }
    }
}

}  // namespace
}  // namespace content
