#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/World.h"

namespace app {
namespace {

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
        if (path.starts_with("/no/")) {
            error = "cannot write the screenshot " + path;
            return false;
        }
        return true;
    });
    err.str("");
    EXPECT_EQ(1, windowed.Run(std::nullopt));
    EXPECT_EQ((std::vector<std::string>{"a.png", "/no/such/dir/b.png"}), taken);
    EXPECT_NE(std::string::npos, out.str().find("screenshot: a.png\n"));
    EXPECT_EQ("script:2: cannot write the screenshot /no/such/dir/b.png\n", err.str());
}

}  // namespace
}  // namespace app
