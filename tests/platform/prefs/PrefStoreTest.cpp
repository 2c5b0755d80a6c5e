/*
 * Exercises the SQLite-backed preference store: typed reads and writes, persistence, grouped
 * commits, recovery from damaged files, the JSON dump and the static Prefs front. Tests about
 * values alone use an in-memory store, while those about durability use a file in a folder made
 * for the test. That file is then examined from outside, through a raw SQLite connection, by its
 * bytes, or after child processes have written to it. Messages the store logs are checked through
 * the shared log history.
 */
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, not an
// error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the bytes are in place before a
// store opens the path.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second, independent connection to a store's file, as another process would have.
class RawDb {
public:
    // SQLite creates a database at a path that has none, which lets a test build a file of its own
    // design.
    explicit RawDb(const fs::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << sqlite3_errmsg(db);
    }
    ~RawDb() { sqlite3_close(db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        // The message is allocated by SQLite and must be released by it; freeing null does
        // nothing.
        sqlite3_free(error);
    }
    // The value column of `key` as text, nothing if the key (or the table) is missing.
    std::optional<std::string> Value(const std::string& key) {
        // Stays null if preparing fails, for example because there is no prefs table; finalizing
        // null is harmless, so both paths share the cleanup below.
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> result;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &statement,
                               nullptr) == SQLITE_OK) {
            // Bound by length, so a key may hold any characters, and SQLITE_TRANSIENT makes SQLite
            // keep its own copy.
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Finalizing ends the read, so this connection does not hold on to an old snapshot and the
        // next call sees newer commits.
        sqlite3_finalize(statement);
        return result;
    }
    // Gives the first column of the first row as text, or an empty string when the statement fails
    // or yields no row.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db = nullptr;
};

// Matches a part of a line, so tests can leave out wording that varies, such as SQLite's own error
// text.
bool LogContains(const std::string& part) {
    for (const std::string& line : Log::History())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Each test gets its own empty folder and a quiet, empty log.
class PrefStoreTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterized test names contain slashes, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '-';
        folder = fs::temp_directory_path() /
                 ("vexmoor-" + name + "-" + std::to_string(std::random_device()()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder, error);
    }

    testsupport::TestWorld test;  // the log and Prefs the store reports to
    fs::path folder;
};

TEST_F(PrefStoreTest, ReadsGiveTheValueOnlyWhenTheKeyHoldsThatKind) {
    auto store = PrefStore::Open(":memory:");
    store->SetInt("int", 7);
    store->SetFloat("float", 0.25f);
    store->SetString("text", "hello");

    struct Case {
        const char* key;
        int expectedInt;
        float expectedFloat;
        std::string expectedText;
        bool present;
    };
    // Defaults asked for below: -1, -1.5f, "default".
    const Case cases[] = {
        {"int", 7, -1.5f, "default", true},   {"float", -1, 0.25f, "default", true},
        {"text", -1, -1.5f, "hello", true},   {"absent", -1, -1.5f, "default", false},
        {"INT", -1, -1.5f, "default", false},  // keys are case-sensitive
    };
    // Each key is read as all three kinds: the kind it holds gives the value, the other two must
    // give the default asked for. "float", for instance, reads as -1, 0.25 and "default".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key, -1), c.expectedInt);
        EXPECT_EQ(store->GetFloat(c.key, -1.5f), c.expectedFloat);
        EXPECT_EQ(store->GetString(c.key, "default"), c.expectedText);
        EXPECT_EQ(store->HasKey(c.key), c.present);
    }
    // The defaults' defaults.
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetFloat("absent"), 0.0f);
    EXPECT_EQ(store->GetString("absent"), "");
}

// A read that falls back to its default must leave the store unchanged, whether the key is absent
// or holds another kind. The single entry at the end shows that "missing" was not created.
TEST_F(PrefStoreTest, ReadsNeverStoreTheDefault) {
    auto store = PrefStore::Open(":memory:");
    store->SetString("name", "Ada");
    EXPECT_EQ(store->GetInt("missing", 5), 5);
    EXPECT_EQ(store->GetInt("name", 5), 5);  // wrong kind: the text must stay as it was

    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetString("name"), "Ada");
    EXPECT_EQ(store->Entries().size(), 1u);
}

TEST_F(PrefStoreTest, WritingAnotherKindReplacesValueAndKind) {
    auto store = PrefStore::Open(":memory:");
    store->SetInt("volume", 3);
    store->SetString("volume", "loud");
    // The old 3 must be gone, not merely hidden behind the text, so an int read falls back to the
    // default.
    EXPECT_EQ(store->GetInt("volume", -1), -1);
    EXPECT_EQ(store->GetString("volume"), "loud");

    store->SetFloat("volume", 0.75f);
    EXPECT_EQ(store->GetString("volume", "none"), "none");
    // Three writes of different kinds still make one entry, so a key has one row whatever its
    // kind.
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->Entries()[0].kind, PrefKind::Float);
    EXPECT_EQ(store->Entries()[0].floatValue, 0.75f);
}

TEST_F(PrefStoreTest, DeleteRemovesOneKeyOrAll) {
    auto store = PrefStore::Open(":memory:");
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    // Deleting a key that does not exist is allowed and leaves the others alone.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);

    store->SetString("c", "x");
    store->DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("a", 9);  // the store keeps working after a wipe
    EXPECT_EQ(store->GetInt("a"), 9);
}

TEST_F(PrefStoreTest, ValuesSurviveCloseAndReopenInANewFolder) {
    // Neither "nested" nor "data" exists yet, so Open() has to create the folders as well as the
    // file.
    const fs::path path = folder / "nested" / "data" / "prefs.db";
    // Values that a detour through decimal text or a careless conversion would spoil: signed zero,
    // the smallest denormal and both extremes. The last literal is 2^24 + 1, which a float cannot
    // hold, so it is already 16777216 when stored.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            16777217.0f};
    {
        // The inner scope closes this store, so the reads further down come from the file and not
        // from anything kept in memory.
        auto store = PrefStore::Open(path.string());
        EXPECT_EQ(store->Path(), path.string());
        store->SetInt("max", std::numeric_limits<int>::max());
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetString("utf8", "caf\xc3\xa9 \xe2\x9c\x93");
        // The s suffix keeps the text three bytes long; as a plain C string it would end at the
        // embedded zero.
        store->SetString("nul", "a\0b"s);
        store->SetString("empty", "");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        for (size_t i = 0; i < std::size(floats); ++i)
            store->SetFloat("f" + std::to_string(i), floats[i]);
    }
    EXPECT_TRUE(fs::exists(path));

    auto store = PrefStore::Open(path.string());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetString("utf8"), "caf\xc3\xa9 \xe2\x9c\x93");
    EXPECT_EQ(store->GetString("nul"), "a\0b"s);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default 12345 matches none of the values, so a lost key cannot pass for a stored
        // one.
        float read = store->GetFloat("f" + std::to_string(i), 12345.0f);
        // Bit-exact, so -0 is told apart from +0.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
        EXPECT_EQ(read, floats[i]) << i;
    }
    // A clean round trip logs nothing, neither on opening nor on writing.
    EXPECT_TRUE(Log::History().empty()) << Log::History().front();
}

TEST_F(PrefStoreTest, EveryWriteIsCommittedBeforeTheCallReturns) {
    const fs::path path = folder / "prefs.db";
    auto store = PrefStore::Open(path.string());
    RawDb other(path);
    // Write-ahead logging is recorded in the database file, so a second connection reports it too.
    // It lets a reader see the last commit while a writer has a transaction open, which the
    // grouped tests below depend on.
    EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");

    store->SetInt("coins", 120);
    // SQLite converts the stored integer to text for RawDb, hence a quoted 120.
    EXPECT_EQ(other.Value("coins"), "120");
    store->SetString("coins", "many");
    EXPECT_EQ(other.Value("coins"), "many");
    store->DeleteKey("coins");
    EXPECT_EQ(other.Value("coins"), std::nullopt);

    // The store's reads leave no transaction open: the other connection can write, and the
    // store sees that write rather than an old snapshot.
    store->SetInt("level", 1);
    EXPECT_EQ(store->GetInt("level"), 1);
    // This would fail with a lock error if the store still held a write transaction.
    other.Exec("UPDATE prefs SET value = 2 WHERE key = 'level'");
    EXPECT_EQ(store->GetInt("level"), 2);
}

// While writes are grouped they are seen by the store's own reads at once and reach the
// database together, however the group ends.
TEST_F(PrefStoreTest, GroupedWritesReachTheDatabaseTogether) {
    // The ways to end a group, each run against a file of its own. The functions take the owning
    // pointer by reference, so that the last one can destroy the store.
    const struct {
        const char* how;
        void (*end)(std::unique_ptr<PrefStore>&);
    } ends[] = {
        {"Commit", [](std::unique_ptr<PrefStore>& s) { s->Commit(); }},
        {"Flush", [](std::unique_ptr<PrefStore>& s) { s->Flush(); }},
        {"grouping off", [](std::unique_ptr<PrefStore>& s) { s->SetGroupedWrites(false); }},
        {"closing", [](std::unique_ptr<PrefStore>& s) { s.reset(); }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.how);
        const fs::path path = folder / (std::string(end.how) + ".db");
        auto store = PrefStore::Open(path.string());
        store->SetInt("old", 1);
        store->SetGroupedWrites(true);
        EXPECT_FALSE(store->HasPendingWrites());
        store->SetInt("coins", 5);
        store->SetString("state", "won");
        store->DeleteKey("old");
        EXPECT_TRUE(store->HasPendingWrites());
        EXPECT_EQ(store->GetInt("coins"), 5);
        EXPECT_EQ(store->GetString("state"), "won");
        EXPECT_FALSE(store->HasKey("old"));
        // The store counts its own uncommitted changes: coins and state are in, old is already
        // out.
        EXPECT_EQ(store->Entries().size(), 2u);

        // Opened in the middle of the group, so it must still see the state before it: neither new
        // key, and old with its 1.
        RawDb other(path);
        EXPECT_EQ(other.Value("coins"), std::nullopt);
        EXPECT_EQ(other.Value("state"), std::nullopt);
        EXPECT_EQ(other.Value("old"), "1");

        end.end(store);
        EXPECT_EQ(other.Value("coins"), "5");
        EXPECT_EQ(other.Value("state"), "won");
        EXPECT_EQ(other.Value("old"), std::nullopt);
        // Null after the "closing" case, where only the file is left to check.
        if (store) {
            EXPECT_FALSE(store->HasPendingWrites());
            EXPECT_EQ(store->GetInt("coins"), 5);
        }
    }
}

// A process killed with a group open keeps none of it, and every group committed before.
TEST_F(PrefStoreTest, AKilledProcessKeepsAllOfAGroupOrNone) {
    // With one committed group, the child commits 100 and 3, writes 300 and 5 without committing,
    // and dies. The file must then hold 100 and 3, not a mix such as 300 and 3.
    const struct {
        int committedGroups;  // of the two the child writes before it is killed
        const char* coins;
        const char* kills;
    } cases[] = {{0, nullptr, nullptr}, {1, "100", "3"}, {2, "300", "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.committedGroups);
        const fs::path path = folder / ("killed" + std::to_string(c.committedGroups) + ".db");
        // The store is opened only in the child, because an SQLite connection must not be carried
        // across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = PrefStore::Open(path.string());
            store->SetGroupedWrites(true);
            const int groups[2][2] = {{100, 3}, {300, 5}};
            for (int g = 0; g < 2; ++g) {
                store->SetInt("Coins", groups[g][0]);
                store->SetInt("TotalKills", groups[g][1]);
                if (g < c.committedGroups) store->Commit();
            }
            // SIGKILL cannot be caught, so no destructor runs; an orderly close would commit the
            // open group and spoil the test.
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Makes sure the child got as far as its own kill and did not exit some other way first.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        RawDb after(path);
        // A null entry in the table stands for a key that must be absent.
        EXPECT_EQ(after.Value("Coins"),
                  c.coins ? std::optional<std::string>(c.coins) : std::nullopt);
        EXPECT_EQ(after.Value("TotalKills"),
                  c.kills ? std::optional<std::string>(c.kills) : std::nullopt);
    }
}

// Copies of the program that open one new store at the same moment (a game's first start and a
// --dump-prefs beside it) all get it: none takes the store another is still making for a
// damaged one and moves it aside, and none falls back to memory; every copy's write is kept.
TEST_F(PrefStoreTest, CopiesOpeningANewStoreAtOnceAllKeepTheirWrites) {
    // The clash depends on timing, so it is tried 12 times with 8 processes each, every round on a
    // path with no store yet.
    constexpr int kRounds = 12, kCopies = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const fs::path path = folder / std::to_string(round) / "prefs.sqlite";
        fs::create_directories(path.parent_path());
        std::vector<pid_t> children;
        for (int copy = 0; copy < kCopies; ++copy) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                auto store = PrefStore::Open(path.string());
                store->SetInt("copy" + std::to_string(copy), copy);
                // A store that fell back to memory reports ":memory:" as its path, which the child
                // passes on through its exit code.
                const bool onFile = store->Path() == path.string();
                // Closed by hand because _exit() runs no destructors. _exit() is used so the child
                // does not go on into the parent's remaining tests or its exit handlers.
                store.reset();
                _exit(onFile ? 0 : 1);
            }
            children.push_back(child);
        }
        // Every child is waited for before the folder and the values are examined, so no writer is
        // still at work.
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "a copy fell back to memory";
        }
        // A store that was set aside as damaged would leave a file with that word in its name.
        for (const auto& entry : fs::directory_iterator(path.parent_path()))
            EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << entry.path();
        RawDb after(path);
        for (int copy = 0; copy < kCopies; ++copy)
            EXPECT_EQ(after.Value("copy" + std::to_string(copy)), std::to_string(copy));
        // One broken round is enough; later ones would only repeat the failure.
        if (HasFailure()) return;
    }
}

TEST_F(PrefStoreTest, FlushPutsEverythingIntoTheMainFile) {
    const fs::path path = folder / "prefs.db";
    const fs::path copy = folder / "copy.db";
    auto store = PrefStore::Open(path.string());
    store->SetInt("coins", 120);

    // Before the checkpoint the write lives in the journal beside the main file.
    fs::copy_file(path, copy);
    // Only the main file was copied, without its journal, so the write is not found. The temporary
    // RawDb closes at the end of this statement, before the copy is removed.
    EXPECT_EQ(RawDb(copy).Value("coins"), std::nullopt);
    // copy_file() refuses to overwrite an existing file, so the second copy needs the name free.
    fs::remove(copy);

    store->Flush();
    fs::copy_file(path, copy);
    EXPECT_EQ(RawDb(copy).Value("coins"), "120");
}

TEST_F(PrefStoreTest, AWriteThatFailsIsLoggedAndLeavesTheStoreWorking) {
    const fs::path path = folder / "prefs.db";
    auto store = PrefStore::Open(path.string());
    store->SetInt("coins", 1);
    RawDb other(path);
    // The key already exists, so the next SetInt changes a row and sets off this trigger, which
    // aborts the statement. A first write of a new key would not set it off.
    other.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");

    store->SetInt("coins", 2);
    EXPECT_TRUE(LogContains("Preference store " + path.string() + ": cannot write \"coins\""))
        << ::testing::PrintToString(Log::History());
    // The failed write must leave the earlier 1 readable, not a default or a half-made change.
    EXPECT_EQ(store->GetInt("coins"), 1);

    other.Exec("DROP TRIGGER refuse");
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST_F(PrefStoreTest, KeysAndTextsWithSqlCharactersRoundTrip) {
    // Quotes, statement separators, parameter markers and a whole injected statement, each used
    // both as a key and within a value. They come back unchanged only if the store treats them as
    // data and not as SQL.
    const std::string awkward[] = {
        "it's", "say \"hi\"",  "x'); DROP TABLE prefs; --", "a;b;c", "?1 :name @p $v",
        "",     "back\\slash",
    };
    auto store = PrefStore::Open((folder / "prefs.db").string());
    for (const std::string& text : awkward) store->SetString(text, text + "!");
    for (const std::string& text : awkward) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(store->HasKey(text));
        EXPECT_EQ(store->GetString(text), text + "!");
    }
    EXPECT_EQ(store->Entries().size(), std::size(awkward));
    store->DeleteKey("x'); DROP TABLE prefs; --");
    // The key that looks like a DROP statement removes just its own row: seven entries become six.
    EXPECT_EQ(store->Entries().size(), std::size(awkward) - 1);
}

TEST_F(PrefStoreTest, DumpJsonWritesSortedKeysAndExactValues) {
    auto store = PrefStore::Open(":memory:");
    store->SetString("quote", "say \"hi\"\nbye\\\x01");
    store->SetFloat("one", 1.0f);
    store->SetFloat("half", 0.5f);
    store->SetInt("coins", -120);
    store->SetString("caf\xc3\xa9", "\xe2\x9c\x93");
    store->SetFloat("big", 1e20f);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("inf", std::numeric_limits<float>::infinity());

    // Keys come out in byte order, not in the order written. A whole float keeps its ".0", so it
    // can be told from an int, and NaN and infinity become null because JSON has no numbers for
    // them.
    EXPECT_EQ(store->DumpJson(),
              "{\"big\":1e+20,\"caf\xc3\xa9\":\"\xe2\x9c\x93\",\"coins\":-120,\"half\":0.5,"
              "\"inf\":null,\"nan\":null,\"one\":1.0,"
              "\"quote\":\"say \\\"hi\\\"\\nbye\\\\\\u0001\"}");
    EXPECT_EQ(PrefStore::Open(":memory:")->DumpJson(), "{}");
}

// Stored bytes that are not UTF-8, in keys or values, are escaped: the dump always parses.
TEST_F(PrefStoreTest, DumpJsonParsesWithAStrictReaderWhateverBytesAreStored) {
    auto store = PrefStore::Open(":memory:");
    store->SetString("name", "\xff\xfe");
    // A lone C0 byte is not valid UTF-8, and ED A0 80 would encode a surrogate, which UTF-8
    // forbids.
    store->SetString("key\xc0", "ok \xed\xa0\x80");
    const std::string dump = store->DumpJson();
    EXPECT_EQ(dump, "{\"key\\u00c0\":\"ok \\u00ed\\u00a0\\u0080\",\"name\":\"\\u00ff\\u00fe\"}");
    EXPECT_TRUE(nlohmann::json::accept(dump)) << dump;
}

TEST_F(PrefStoreTest, DumpJsonFloatsAreShortestAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // Each text is the shortest that still reads back as the same float: a third needs eight
    // digits, 0.33333334, while the smallest denormal needs only 1e-45.
    const Case cases[] = {
        {0.1f, "0.1"},
        {-0.0f, "-0.0"},
        {100.0f, "100.0"},
        {16777216.0f, "16777216.0"},
        {1.0f / 3.0f, "0.33333334"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& c : cases) {
        auto store = PrefStore::Open(":memory:");
        store->SetFloat("v", c.value);
        EXPECT_EQ(store->DumpJson(), std::string("{\"v\":") + c.text + "}");
        // Negative and positive zero compare equal here, so the sign of -0.0 is covered by the
        // text comparison above.
        EXPECT_EQ(std::strtof(c.text, nullptr), c.value) << c.text;
    }
}

// A file that is not a sound store is kept under a new name and replaced by a fresh store.
class DamagedPrefStoreTest : public PrefStoreTest {
protected:
    fs::path path;
    void SetUp() override {
        // The base class makes the folder, so it has to run before the path is built from it.
        PrefStoreTest::SetUp();
        path = folder / "prefs.db";
    }
    // Opens the store over whatever is at `path` now and checks the whole recovery.
    void ExpectMovedAsideAndFresh(const std::string& movedName) {
        // Read before Open(), which moves this file away and puts a new one in its place.
        const std::string original = ReadBytes(path);
        auto store = PrefStore::Open(path.string());
        const fs::path moved = folder / movedName;

        EXPECT_EQ(store->Path(), path.string());
        // Compared as a bool so that a failure does not print both files in full.
        EXPECT_TRUE(ReadBytes(moved) == original) << moved << " differs from what was there";
        EXPECT_TRUE(LogContains("Preference store " + path.string() + " was damaged ("))
            << ::testing::PrintToString(Log::History());
        EXPECT_TRUE(LogContains("moved aside to " + moved.string() + ", starting fresh"));

        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("coins", 5);
        store.reset();
        EXPECT_EQ(PrefStore::Open(path.string())->GetInt("coins"), 5);
    }
};

TEST_F(DamagedPrefStoreTest, GarbageBytes) {
    std::string garbage;
    // Repeats the alphabet, longer than a database header but with nothing in it that SQLite would
    // recognize.
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>('A' + i % 26);
    WriteBytes(path, garbage);
    ExpectMovedAsideAndFresh("prefs.db.damaged-1");
}

TEST_F(DamagedPrefStoreTest, AFewGarbageBytes) {
    // Four bytes, shorter than SQLite's 100-byte file header.
    WriteBytes(path, "junk");
    ExpectMovedAsideAndFresh("prefs.db.damaged-1");
}

TEST_F(DamagedPrefStoreTest, ADatabaseWithAnotherTableShape) {
    {
        // This is a valid SQLite file, so only a look at the table's columns can reject it. The
        // scope closes the connection before the store opens the file.
        RawDb other(path);
        other.Exec("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 1)");
    }
    ExpectMovedAsideAndFresh("prefs.db.damaged-1");
}

TEST_F(DamagedPrefStoreTest, ADatabaseWithCorruptPages) {
    {
        auto store = PrefStore::Open(path.string());
        for (int i = 0; i < 500; ++i)
            store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        // Moves the rows out of the journal into the main file, whose pages are about to be
        // spoiled.
        store->Flush();
    }
    std::string bytes = ReadBytes(path);
    // Guards the loop below, which writes up to byte 12287. The 500 values of 100 bytes alone come
    // to 50000.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Starts eight bytes into the second 4096-byte block, so the file header in the first one
    // stays valid. The file still looks like a database, and the damage lies only in its content.
    for (size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(path, bytes);
    ExpectMovedAsideAndFresh("prefs.db.damaged-1");
}

TEST_F(DamagedPrefStoreTest, EarlierDamagedCopiesAreNeverOverwritten) {
    WriteBytes(folder / "prefs.db.damaged-1", "first");
    WriteBytes(folder / "prefs.db.damaged-2-wal", "second's journal");
    // Number 2 has a journal but no main file; even so it counts as taken, so the next free number
    // is 3.
    WriteBytes(path, "third, not a database either");
    // The damaged file's own journal has to move with it under the same number; left behind, it
    // would sit beside the fresh store.
    WriteBytes(folder / "prefs.db-wal", "its journal");
    ExpectMovedAsideAndFresh("prefs.db.damaged-3");
    EXPECT_EQ(ReadBytes(folder / "prefs.db.damaged-1"), "first");
    EXPECT_EQ(ReadBytes(folder / "prefs.db.damaged-2-wal"), "second's journal");
    EXPECT_EQ(ReadBytes(folder / "prefs.db.damaged-3-wal"), "its journal");
}

TEST_F(PrefStoreTest, APathThatCannotHoldAStoreFallsBackToMemory) {
    WriteBytes(folder / "file", "a plain file");
    fs::create_directories(folder / "folder");
    // The first path needs a folder where a plain file stands, and the second is itself a folder,
    // so neither can be opened as a database.
    const fs::path paths[] = {folder / "file" / "prefs.db", folder / "folder"};
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        Log::ClearHistory();
        auto store = PrefStore::Open(path.string());
        // Open() still returns a working store, so callers need no null check here; the path is
        // how they can tell that nothing will be kept.
        EXPECT_EQ(store->Path(), ":memory:");
        EXPECT_TRUE(LogContains("Preference store " + path.string() + " cannot be used ("));
        store->SetInt("coins", 5);
        EXPECT_EQ(store->GetInt("coins"), 5);
    }
    // Nothing that was not a damaged store is touched.
    EXPECT_EQ(ReadBytes(folder / "file"), "a plain file");
    EXPECT_TRUE(fs::is_directory(folder / "folder"));
    EXPECT_FALSE(fs::exists(folder / "folder.damaged-1"));
}

TEST_F(PrefStoreTest, PrefsForwardsToTheStoreItWasGiven) {
    auto store = PrefStore::Open(":memory:");
    // Prefs is given a bare pointer while the test keeps ownership, so it must be detached before
    // the store is destroyed.
    Prefs::SetStore(store.get());
    Prefs::SetInt("coins", 10);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "Ada");
    Prefs::DeleteKey("name");
    Prefs::Save();
    EXPECT_TRUE(Log::History().empty()) << Log::History().front();
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_EQ(&Prefs::Store(), store.get());

    // Without a store of the program's, Prefs still answers, from memory of its own.
    Prefs::SetStore(nullptr);
    EXPECT_NE(&Prefs::Store(), store.get());
    // Clears what Prefs' own store may hold, so the read below shows a missing key. The given
    // store is no longer reached, as its coins, still 10 at the end, confirm.
    Prefs::DeleteAll();
    EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
    Prefs::SetString("name", "Bo");
    EXPECT_EQ(Prefs::GetString("name"), "Bo");
    EXPECT_EQ(Prefs::Store().Path(), ":memory:");
    Prefs::DeleteAll();
    EXPECT_EQ(store->GetInt("coins"), 10);
}

}  // namespace
}  // namespace platform
