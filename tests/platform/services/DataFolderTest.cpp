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

}  // namespace
}  // namespace platform
