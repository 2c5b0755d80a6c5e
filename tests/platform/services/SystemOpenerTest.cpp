#include "platform/services/SystemOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Puts a stand-in xdg-open first on PATH for the test's length: it writes how many arguments
// it got and each one on a line of its own to a file, then exits.
class SystemOpenerTest : public testing::Test {
protected:
    fs::path folder;
    fs::path record;
    std::string oldPath;

    void SetUp() override {
        char pattern[] = "/tmp/vexmoor-opener-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        folder = pattern;
        record = folder / "opened.txt";
        const fs::path opener = folder / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string()
                              << ".part'\nmv '" << record.string() << ".part' '" << record.string()
                              << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(folder);
    }
    // What the stand-in recorded, once it has (the opener is started and not waited for).
    std::string Recorded() {
        for (int i = 0; i < 500 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(SystemOpenerTest, TheAddressReachesTheOpenerAsOneArgumentWithNoShellInBetween) {
    // Every character a shell would act on, including a command that would leave a file.
    const fs::path trap = folder / "ran";
    const std::string url = "https://example.com/a b?q=1;touch " + trap.string() + "&x=$(touch " +
                            trap.string() + ")|`touch " + trap.string() + "`'\"*\\";
    std::string error;
    ASSERT_TRUE(OpenWithSystem(url, error)) << error;
    EXPECT_EQ("1\n" + url + "\n", Recorded());
    EXPECT_FALSE(fs::exists(trap)) << "part of the address ran as a command";
}

TEST_F(SystemOpenerTest, AMailAddressWithSubjectAndBodyGoesThroughWhole) {
    const std::string url = "mailto:help@example.com?subject=Bug%20report&body=It+broke%0A";
    std::string error;
    ASSERT_TRUE(OpenWithSystem(url, error)) << error;
    EXPECT_EQ("1\n" + url + "\n", Recorded());
}

}  // namespace
}  // namespace platform
