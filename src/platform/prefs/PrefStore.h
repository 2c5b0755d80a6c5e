#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Which kind of value a preference key holds.
enum class PrefKind { Int = 1, Float = 2, Text = 3 };

// The durable key/value store behind the game's preferences: int, float and text values under
// text keys, one value of one kind per key. A write is seen by every read of this store at
// once. It is committed to the database at once, or, while writes are grouped (the program
// groups them by frame, see PrefFrameCommit), with the others of its group at the next
// Commit(), so a crash keeps all of a group's writes or none. Flush() commits and forces it
// all into the main database file; closing the store commits too. Errors are logged, never
// thrown: a failed read gives the default, a failed write leaves the store as it was. Owned by
// whoever opened it (the program at start-up, or a test).
class PrefStore {
public:
    // One stored key with its value; only the field matching `kind` is meaningful.
    struct Entry {
        std::string key;
        PrefKind kind = PrefKind::Int;
        int intValue = 0;
        float floatValue = 0;
        std::string textValue;
    };

    // Opens (or creates) the store at `path`; ":memory:" gives a store that is never saved.
    // Never fails: a damaged file is moved aside and replaced by a fresh store, and a path that
    // cannot be used at all falls back to an in-memory store. Both are logged.
    static std::unique_ptr<PrefStore> Open(const std::string& path);

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Reads give `defaultValue` when the key is absent or holds another kind; they never
    // store the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Writes replace whatever the key held, of any kind.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Makes everything written so far durable in the main database file.
    void Flush();

    // While grouped, the first write after a commit opens a transaction and the writes that
    // follow join it until Commit(). Turning grouping off commits what is pending; from then on
    // each write commits at once (the default).
    void SetGroupedWrites(bool grouped);
    bool GroupedWrites() const;
    // Commits the group of writes made since the last commit; nothing to do when none are
    // pending. A commit that fails (the database busy past its timeout) is logged and kept
    // pending for the next one.
    void Commit();
    bool HasPendingWrites() const;

    // The file the store lives in, ":memory:" for an in-memory store (including the fallback
    // when the requested file could not be used).
    const std::string& Path() const;

    // Every key, sorted by key (byte order).
    std::vector<Entry> Entries() const;
    // The whole store as one compact JSON object with sorted keys, e.g. {"a":1,"b":0.5}.
    std::string DumpJson() const;

private:
    struct Impl;
    explicit PrefStore(std::unique_ptr<Impl> implementation);

    std::unique_ptr<Impl> impl;
};

}  // namespace platform
