/*
 * Checks that preference writes made during a world frame reach the database as one group when the
 * frame ends. A component writes through one connection in Update and reads through a second in
 * LateUpdate, which shows what is committed while the frame is still running. The test then
 * destroys the committer and checks that writes go straight through again.
 */
#include "platform/prefs/PrefFrameCommit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Writes in Update and asks, in LateUpdate, what another connection to the file sees by then.
class FrameWriter final : public Component {
public:
    PrefStore* store = nullptr;
    PrefStore* other = nullptr;
    std::vector<int> seenByOtherMidFrame;
    void Update() override {
        store->SetInt("Coins", store->GetInt("Coins") + 10);
        store->SetInt("TotalKills", store->GetInt("TotalKills") + 1);
    }
    // The default of -1 tells a key that is not committed yet from a stored 0.
    void LateUpdate() override { seenByOtherMidFrame.push_back(other->GetInt("Coins", -1)); }
};

// Both connections open the same file in a folder with a random suffix, so runs side by side do
// not share it. They are closed before the folder is removed.
class PrefFrameCommitTest : public testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() /
                      ("vexmoor-framecommit-" + std::to_string(std::random_device()()));
    fs::path path = folder / "prefs.db";
    std::unique_ptr<PrefStore> store;
    std::unique_ptr<PrefStore> other;  // a second connection, as another process would read

    void SetUp() override {
        fs::create_directories(folder);
        store = PrefStore::Open(path.string());
        other = PrefStore::Open(path.string());
    }
    void TearDown() override {
        store.reset();
        other.reset();
        std::error_code error;
        fs::remove_all(folder, error);
    }
};

TEST_F(PrefFrameCommitTest, AFramesWritesReachTheDatabaseTogetherAtItsEnd) {
    World world;
    // Held by pointer so the test can end it early; it has to go before the store it was given.
    auto commit = std::make_unique<PrefFrameCommit>(world, *store);
    auto* writer = world.CreateObject("Writer")->AddComponent<FrameWriter>([&](FrameWriter& w) {
        w.store = store.get();
        w.other = other.get();
    });
    // Written between frames: joins the next frame's group.
    store->SetString("GState", "[]");
    EXPECT_FALSE(other->HasKey("GState"));

    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    // In the first frame nothing is committed yet, hence -1. In the second the other connection
    // sees the first frame's 10, although the writer has already raised its own value to 20.
    EXPECT_EQ(writer->seenByOtherMidFrame, (std::vector<int>{-1, 10}));
    EXPECT_EQ(other->GetInt("Coins"), 20);
    EXPECT_EQ(other->GetInt("TotalKills"), 2);
    EXPECT_EQ(other->GetString("GState"), "[]");
    EXPECT_FALSE(store->HasPendingWrites());

    // Going away commits what is pending and ends the grouping.
    store->SetInt("Coins", 1);
    EXPECT_TRUE(store->HasPendingWrites());
    commit.reset();
    EXPECT_EQ(other->GetInt("Coins"), 1);
    EXPECT_FALSE(store->GroupedWrites());
    world.Destroy(&writer->gameObject());
    world.Step(1.0 / 60);
    store->SetInt("Coins", 2);
    // No Step() comes between the write and this read, so the write was committed on its own.
    EXPECT_EQ(other->GetInt("Coins"), 2);
}

}  // namespace
}  // namespace platform
