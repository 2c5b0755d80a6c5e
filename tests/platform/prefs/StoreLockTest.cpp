#include "platform/prefs/StoreLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class StoreLockTest : public testing::Test {
protected:
    fs::path folder =
        fs::temp_directory_path() / ("vexmoor-storelock-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string store = (folder / "prefs.sqlite").string();

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

// One copy of the program at a time plays on a store: a second is told who has it, and the
// store is free again once the first lets go.
TEST_F(StoreLockTest, ASecondCopyIsRefusedUntilTheFirstLetsGo) {
    StoreLock::Outcome first = StoreLock::Take(store);
    ASSERT_EQ(first.state, StoreLock::State::Taken) << first.reason;

    StoreLock::Outcome second = StoreLock::Take(store);
    EXPECT_EQ(second.state, StoreLock::State::InUse);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_NE(second.reason.find("process " + std::to_string(::getpid())), std::string::npos)
        << second.reason;

    first.lock.reset();
    StoreLock::Outcome third = StoreLock::Take(store);
    EXPECT_EQ(third.state, StoreLock::State::Taken) << third.reason;
}

// Where no lock file can be made (an in-memory store, a folder that is a file) there is no
// other copy to keep off either: the run goes on without one, and says why.
TEST_F(StoreLockTest, NoLockWhereNoFileCanBeMade) {
    EXPECT_EQ(StoreLock::Take(":memory:").state, StoreLock::State::Unavailable);
    { std::ofstream(folder / "file") << "x"; }
    StoreLock::Outcome inFile = StoreLock::Take((folder / "file" / "prefs.sqlite").string());
    EXPECT_EQ(inFile.state, StoreLock::State::Unavailable);
    EXPECT_FALSE(inFile.reason.empty());
}

}  // namespace
}  // namespace platform
