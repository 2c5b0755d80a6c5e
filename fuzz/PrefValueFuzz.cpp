// Writes and reads back preference values of every kind under any keys, and plants rows of any
// kind and any SQLite type through a second connection to the same file, as another program (or
// a damaged or older file) would leave them. Whatever the bytes, the store must give back
// exactly what it was given, read a planted row either as one well-formed value of its kind or
// as absent (never as another kind), list in Entries() exactly what the reads see, and dump
// JSON that a strict reader takes.

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace {

using platform::PrefKind;
using platform::PrefStore;
using Value = std::variant<int, float, std::string>;

void Require(bool holds, const char* what) {
    if (holds) return;
    __builtin_printf("broken: %s\n", what);
    std::abort();
}

bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// One world and one store file for the whole run, the file on a memory-backed folder where one
// exists (syncs cost nothing there), and a second connection to it.
struct Files {
    platform::World world;  // holds the log, muted: failed reads and writes are logged
    std::string path;
    std::unique_ptr<PrefStore> store;
    sqlite3* other = nullptr;

    Files() {
        platform::Log::SetEcho(false);
        const std::filesystem::path folder = std::filesystem::exists("/dev/shm")
                                                 ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path();
        path = (folder / ("vexmoor-prefvalue-fuzz-" + std::to_string(getpid()) + ".db")).string();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
        store = PrefStore::Open(path);
        Require(store->Path() == path, "the fuzzing store opens on its file");
        Require(sqlite3_open(path.c_str(), &other) == SQLITE_OK, "a second connection opens");
        sqlite3_busy_timeout(other, 2000);
    }
    ~Files() {
        sqlite3_close(other);
        store.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    }
    static Files& Get() {
        static Files files;
        return files;
    }
};

// Plants one row with the given kind number and a value of any SQLite type.
void Plant(sqlite3* db, const std::string& key, int kind, FuzzedDataProvider& in) {
    sqlite3_stmt* statement = nullptr;
    Require(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)",
                               -1, &statement, nullptr) == SQLITE_OK,
            "the planting statement prepares");
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, kind);
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            sqlite3_bind_int64(statement, 3, in.ConsumeIntegral<std::int64_t>());
            break;
        case 1:
            sqlite3_bind_double(statement, 3, in.ConsumeFloatingPoint<double>());
            break;
        case 2: {
            const std::string text = in.ConsumeRandomLengthString(64);
            sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string blob = in.ConsumeRandomLengthString(64);
            sqlite3_bind_blob(statement, 3, blob.data(), static_cast<int>(blob.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(statement, 3);
    }
    Require(sqlite3_step(statement) == SQLITE_DONE, "the row is planted");
    sqlite3_finalize(statement);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Files& files = Files::Get();
    PrefStore& store = *files.store;
    store.SetGroupedWrites(false);
    store.DeleteAll();

    FuzzedDataProvider in(data, size);
    std::map<std::string, Value> written;  // what the store was given
    std::set<std::string> planted;         // keys whose row came from the other connection
    while (in.remaining_bytes() > 0) {
        const std::string key = in.ConsumeRandomLengthString(24);
        switch (in.ConsumeIntegralInRange(0, 5)) {
            case 0: {
                const int value = in.ConsumeIntegral<int>();
                store.SetInt(key, value);
                written[key] = value;
                break;
            }
            case 1: {
                const float value = in.ConsumeFloatingPoint<float>();
                store.SetFloat(key, value);
                written[key] = value;
                break;
            }
            case 2: {
                std::string value = in.ConsumeRandomLengthString(256);
                store.SetString(key, value);
                written[key] = std::move(value);
                break;
            }
            case 3:
                store.DeleteKey(key);
                written.erase(key);
                planted.erase(key);
                break;
            case 4:
                store.Commit();  // the other connection cannot write past an open group
                Plant(files.other, key, in.ConsumeIntegralInRange(-1, 5), in);
                written.erase(key);
                planted.insert(key);
                break;
            default:
                store.SetGroupedWrites(!store.GroupedWrites());
        }
    }

    for (const auto& [key, value] : written) {
        Require(store.HasKey(key), "a written key is there");
        if (const int* i = std::get_if<int>(&value)) {
            Require(store.GetInt(key, ~*i) == *i, "an int reads back");
            Require(store.GetString(key, "d") == "d", "an int is no text");
        } else if (const float* f = std::get_if<float>(&value)) {
            Require(SameFloat(store.GetFloat(key, 0.5f), *f), "a float reads back");
            Require(store.GetInt(key, 7) == 7, "a float is no int");
        } else {
            Require(store.GetString(key, "") == std::get<std::string>(value), "a text reads back");
            Require(SameFloat(store.GetFloat(key, 0.5f), 0.5f), "a text is no float");
        }
    }

    // Entries() lists exactly the well-formed values, and the reads agree with it.
    std::set<std::string> listed;
    for (const PrefStore::Entry& entry : store.Entries()) {
        listed.insert(entry.key);
        Require(written.count(entry.key) || planted.count(entry.key), "only keys that were set");
        switch (entry.kind) {
            case PrefKind::Int:
                Require(store.GetInt(entry.key, ~entry.intValue) == entry.intValue, "listed int");
                break;
            case PrefKind::Float:
                Require(SameFloat(store.GetFloat(entry.key, 0.5f), entry.floatValue),
                        "listed float");
                break;
            case PrefKind::Text:
                Require(store.GetString(entry.key, "\xff") == entry.textValue, "listed text");
                break;
        }
        if (entry.kind != PrefKind::Int)
            Require(store.GetInt(entry.key, 12345) == 12345, "one kind per key");
    }
    for (const auto& [key, ignored] : written)
        Require(listed.count(key), "every written value is listed");
    for (const std::string& key : planted) {
        Require(store.HasKey(key), "a planted row is there");
        if (listed.count(key)) continue;
        // A row that is no well-formed value reads as absent, whatever kind is asked for.
        Require(store.GetInt(key, 99) == 99 && SameFloat(store.GetFloat(key, 0.5f), 0.5f) &&
                    store.GetString(key, "d") == "d",
                "a malformed row reads as absent");
    }

    const std::string dump = store.DumpJson();
    Require(nlohmann::json::accept(dump), "the dump is strict JSON");
    return 0;
}
