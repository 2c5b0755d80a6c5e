// A frame of the first mission with the player walking in a circle and firing its rifle (the
// shots land on the ground and the scenery, leave marks, the gun reloads), and the heap
// allocations such a frame makes once warmed up, which should be none. With argument 1 the
// mission's soldiers are there (spawned, patrolling, shooting at the player); with 0 they are
// taken away after the warm-up, leaving the player's own frame.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "content/Scenes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/shooter/CharacterDamage.h"
#include "platform/shooter/NPCAgent.h"
#include "platform/shooter/NPCSpawner.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// From the home screen into the first mission, its target panel closed, the player standing
// in the open.
const char* const kStartMission = R"(wait-for HomeWidget 10
click HomeWidget/CompaignButton
wait-for MapWidget 2
click EpisodeCell1/MapCell
frames 1
click LevelButton1-1
wait-for TargetHandler 5
click LevelTargetHandler/PlayerTargetWidgit/playButton
frames 2
place-player 0 0 -40 0
look 0 -12
)";

void MissionFrame(benchmark::State& state) {
    platform::World world;  // its preference store in memory
    platform::Log::SetEcho(false);
    world.SetSceneList(content::SceneList());
    world.OpenScene(content::kStartupScene);
    std::string error;
    auto commands = app::ParseScript(kStartMission, error);
    if (!commands) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::ostringstream out, err;
    app::ScriptDriver driver(world, *commands, kFrame, out, err);
    if (driver.Run(std::nullopt) != 0) {
        state.SkipWithError(("the mission did not start: " + err.str()).c_str());
        return;
    }
    auto* player = world.FindComponent<platform::PlayerController>();
    if (!player) {
        state.SkipWithError("no player in the mission");
        return;
    }
    // The enemies may shoot back; the player must live through the run.
    player->hitPoints = player->maximumHitPoints = 1e9f;
    // Walking in a circle, turning a little each frame, the rifle firing.
    platform::Input::SetAxis("Vertical", 1);
    platform::Input::SetAxis("Mouse X", 0.4f);
    platform::Input::Hold("Fire");
    // Warm: the clip emptied and reloaded a few times, every bullet mark placed once, the
    // enemies spawned. They are made to outlast the run, so that no death, respawn or win
    // changes the scene while it is measured.
    std::vector<platform::CharacterDamage*> npcs;
    std::vector<platform::NPCSpawner*> spawners;
    world.FindComponents(spawners);
    auto spawning = [&] {
        for (const platform::NPCSpawner* spawner : spawners)
            if (!spawner->Finished()) return true;
        return false;
    };
    auto warmFrame = [&] {
        npcs.clear();
        world.FindComponents(npcs);
        for (platform::CharacterDamage* npc : npcs) npc->hitPoints = 1e9f;
        world.Step(kFrame);
    };
    for (int i = 0; i < 900 || (spawning() && i < 3600); ++i) warmFrame();
    // The last soldier made wakes in the frames after its spawner is done (its figure's first
    // pose included): a second more, so that the measured frames are steady play.
    for (int i = 0; i < 60; ++i) warmFrame();
    if (state.range(0) == 0) {
        for (platform::NPCSpawner* spawner : spawners) spawner->SetEnabled(false);
        for (platform::CharacterDamage* npc : npcs) world.Destroy(&npc->gameObject());
        std::vector<platform::NPCAgent*> agents;
        world.FindComponents(agents, true);
        for (platform::NPCAgent* agent : agents) world.Destroy(&agent->gameObject());
        for (int i = 0; i < 120; ++i) world.Step(kFrame);
        npcs.clear();
        world.FindComponents(npcs, true);
    }

    auto* inventory = player->gameObject().GetComponentInChildren<platform::WeaponInventory>();
    const platform::Weapon* rifle = inventory ? inventory->WeaponInHand() : nullptr;
    const double shotsBefore = rifle ? rifle->shotStartTime : 0;
    const std::uint64_t before = AllocationCount();
    std::int64_t frames = 0;
    const platform::Transform& body = player->transform();
    float walked = 0;
    for (auto _ : state) {
        const platform::Vector3 from = body.Position();
        world.Step(kFrame);
        walked += platform::Vector3::Distance(from, body.Position());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
    state.counters["still_firing"] = rifle && rifle->shotStartTime > shotsBefore ? 1 : 0;
    // The mission was still being played at the end (no result panel froze the game).
    state.counters["mission_running"] = world.TimeScale() > 0 ? 1 : 0;
    state.counters["npcs"] = static_cast<double>(npcs.size());
    state.counters["walked_m"] = walked;
    platform::Input::Reset();
    world.Shutdown();
}
// 40 s of play after 15 s of warming: well within the first mission's time limit.
BENCHMARK(MissionFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(2400);

}  // namespace

BENCHMARK_MAIN();
