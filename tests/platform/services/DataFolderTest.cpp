#include "platform/services/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace platform {
namespace {

// The folder is named after the identity the program gives, not after anything built in.
TEST(DataFolderTest, IsNamedAfterTheApplicationsIdentity) {
    namespace fs = std::filesystem;
    const fs::path home =
        fs::temp_directory_path() / ("vexmoor-datafolder-" + std::to_string(::getpid()));
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);

    const std::string folder = DefaultDataFolder({"Some Game", "Some Maker", "org.example.game"});
    EXPECT_EQ(fs::path(folder), home / "Some Maker" / "Some Game" / "");
    EXPECT_TRUE(fs::is_directory(folder));

    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(home);
}

// Without a home folder the device offers none, and says why, so the program can tell the
// player where the preferences went instead.
TEST(DataFolderTest, GivesNoneAndTheReasonWithoutAHomeFolder) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedData = oldData ? oldData : "", savedHome = oldHome ? oldHome : "";
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");

    std::string reason;
    EXPECT_EQ(DefaultDataFolder({"Some Game", "Some Maker", "org.example.game"}, &reason), "");
    EXPECT_NE(reason, "");

    if (oldData) ::setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace platform
