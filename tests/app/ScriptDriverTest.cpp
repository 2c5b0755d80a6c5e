/*
 * Runs short scripts through a ScriptDriver and checks the value Run returns, the text in the
 * output and error streams, and what reached the screenshot callback or the NPCs. Script text goes
 * through Parse first, since a driver is built from parsed commands. The screenshot test shares
 * its world and both streams between two drivers, so what the first run wrote is still there when
 * the second starts. The kill test creates its NPCs and subscribes to their hits before Run.
 */
#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/core/CoreTestSupport.h"
#include "platform/core/World.h"
#include "platform/shooter/CharacterDamage.h"

namespace app {
namespace {

// A malformed script fails the test with the parser's message but still yields an empty list, so
// the caller never dereferences an empty result.
std::vector<ScriptCommand> Parse(const std::string& text) {
    std::string error;
    auto commands = ParseScript(text, error);
    EXPECT_TRUE(commands) << error;
    return commands ? *commands : std::vector<ScriptCommand>{};
}

// `screenshot FILE` hands the path to whoever draws the window, and reports its failures
// (or the lack of a window) as a failing line.
TEST(ScriptDriverScreenshot, AsksTheWindowForEachShotAndReportsWhatGoesWrong) {
    platform::World world;
    std::ostringstream out, err;

    ScriptDriver headless(world, Parse("frames 1\nscreenshot a.png\n"), 1.0 / 60, out, err);
    EXPECT_EQ(1, headless.Run(std::nullopt));
    EXPECT_NE(std::string::npos,
              err.str().find("script:2: expected a window to take a screenshot a.png from, "
                             "found a headless run"))
        << err.str();

    std::vector<std::string> taken;
    ScriptDriver windowed(world, Parse("screenshot a.png\nscreenshot /no/such/dir/b.png\nquit\n"),
                          1.0 / 60, out, err);
    windowed.SetScreenshot([&taken](const std::string& path, std::string& error) {
        taken.push_back(path);
        // Refuses by prefix alone, without touching the disk. The text put in error must come out
        // behind the "script:2: " of the failing command.
        if (path.starts_with("/no/")) {
            error = "cannot write the screenshot " + path;
            return false;
        }
        return true;
    });
    // Drops the headless run's message, because the error text is compared whole below, while out
    // is only searched.
    err.str("");
    EXPECT_EQ(1, windowed.Run(std::nullopt));
    EXPECT_EQ((std::vector<std::string>{"a.png", "/no/such/dir/b.png"}), taken);
    EXPECT_NE(std::string::npos, out.str().find("screenshot: a.png\n"));
    EXPECT_EQ("script:2: cannot write the screenshot /no/such/dir/b.png\n", err.str());
}

// `kill-enemies` and `kill-allies` kill up to N live NPCs of their side (or all) with one fatal
// hit each, marked as the player's, as the player's shots would, and print how many.
TEST(ScriptDriverKills, KillsUpToNOfOneSideWithTheHitsOfThePlayer) {
    testsupport::TestWorld test;
    platform::World& world = test.world();
    struct Hit {
        std::string npc;
        bool fromPlayer, isHeadshot;
    };
    std::vector<Hit> hits;
    // Declared after hits, so the subscriptions are destroyed before the vector their handlers
    // write to.
    std::vector<platform::Subscription> watching;
    for (const char* name : {"Hostile1", "Ally", "Hostile2", "Hostile3"}) {
        auto* npc = world.CreateObject(name)->AddComponent<platform::CharacterDamage>(
            [name](platform::CharacterDamage& d) { d.isGoodNPC = name[0] == 'A'; });
        watching.push_back(npc->HitTaken.Subscribe([&hits, name](const platform::HitInfo& hit) {
            hits.push_back({name, hit.fromPlayer, hit.isHeadshot});
        }));
    }
    std::ostringstream out, err;
    // The first command takes Hostile1 and Hostile2, so the last "all" finds only Hostile3 and
    // prints 1.
    ScriptDriver driver(world,
                        Parse("kill-enemies 2 headshot\nkill-allies all\nkill-enemies all\n"),
                        1.0 / 60, out, err);
    EXPECT_EQ(0, driver.Run(std::nullopt)) << err.str();
    EXPECT_EQ("kill-enemies: killed 2\nkill-allies: killed 1\nkill-enemies: killed 1\n", out.str());
    ASSERT_EQ(4u, hits.size());
    const char* order[] = {"Hostile1", "Hostile2", "Ally", "Hostile3"};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(order[i], hits[i].npc);
        EXPECT_TRUE(hits[i].fromPlayer) << hits[i].npc;
        // Only the first command says headshot, and its two kills are hits 0 and 1.
        EXPECT_EQ(i < 2, hits[i].isHeadshot) << hits[i].npc;
    }
}

}  // namespace
}  // namespace app
