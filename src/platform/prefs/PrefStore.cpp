#include "platform/prefs/PrefStore.h"

#include <sqlite3.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Bumped whenever the table changes shape; a file with another version is not ours to read.
constexpr int kSchemaVersion = 1;
constexpr const char* kMemoryPath = ":memory:";
// How long a write waits for another connection (a second copy of the game, a test) to let go.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kBusyRetryMs = 10;

constexpr const char* kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value)";

// What went wrong when a file was tried: a damaged file is moved aside and replaced, an unusable
// one (no permission, a folder, a full disk) is left alone and the store lives in memory.
enum class OpenFailure { None, Damaged, Unusable };

OpenFailure ClassifyError(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenFailure::Damaged
                                                                 : OpenFailure::Unusable;
}

// Resets a cached statement when a call is done with it, so that no read snapshot or half-run
// write outlives the call (an open read would also hold back checkpoints).
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* inUse) : statement(inUse) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

// Binds text by length; an empty view may have no data pointer, which SQLite would take as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(statement, index, text.data() ? text.data() : "",
                             static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                : std::string();
}

// Reads the value of a row whose kind is in column `kindColumn` and value in the next column.
// Gives nothing for a row that does not hold a well-formed value of its kind.
std::optional<PrefStore::Entry> DecodeRow(sqlite3_stmt* statement, int kindColumn) {
    int valueColumn = kindColumn + 1;
    int valueType = sqlite3_column_type(statement, valueColumn);
    PrefStore::Entry entry;
    switch (sqlite3_column_int(statement, kindColumn)) {
        case static_cast<int>(PrefKind::Int): {
            if (valueType != SQLITE_INTEGER) return std::nullopt;
            sqlite3_int64 value = sqlite3_column_int64(statement, valueColumn);
            if (value < INT_MIN || value > INT_MAX) return std::nullopt;
            entry.kind = PrefKind::Int;
            entry.intValue = static_cast<int>(value);
            return entry;
        }
        case static_cast<int>(PrefKind::Float):
            entry.kind = PrefKind::Float;
            // SQLite keeps a NaN as NULL.
            if (valueType == SQLITE_NULL) {
                entry.floatValue = std::numeric_limits<float>::quiet_NaN();
                return entry;
            }
            if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return std::nullopt;
            // Stored as the float's exact double, so narrowing gives the same float back.
            entry.floatValue = static_cast<float>(sqlite3_column_double(statement, valueColumn));
            return entry;
        case static_cast<int>(PrefKind::Text):
            if (valueType != SQLITE_TEXT) return std::nullopt;
            entry.kind = PrefKind::Text;
            entry.textValue = ColumnText(statement, valueColumn);
            return entry;
        default:
            return std::nullopt;
    }
}

// The shortest text that reads back as the same float, always recognisable as a float.
void AppendJsonFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    out += text;
    if (error == std::errc() && text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace

struct PrefStore::Impl {
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectValue = nullptr;
    sqlite3_stmt* upsertValue = nullptr;
    sqlite3_stmt* selectKey = nullptr;
    sqlite3_stmt* deleteKey = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* selectAll = nullptr;

    bool grouped = false;        // writes wait for Commit()
    bool inTransaction = false;  // a group of writes is open

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        Commit();
        if (inTransaction) {
            LogError("cannot commit the last writes; they are lost");
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        Close();
    }

    // Commits the open group of writes, if any; a failed commit keeps it open.
    void Commit() {
        if (!inTransaction || !db) return;
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            inTransaction = false;
        } else if (sqlite3_get_autocommit(db)) {
            // SQLite gave the transaction up (rolled back on an I/O error): nothing is pending.
            inTransaction = false;
            LogError("cannot commit; the writes since the last commit are lost");
        } else {
            LogError("cannot commit yet; trying again at the next commit");
        }
    }

    // Opens a group for the coming write when writes are grouped and none is open. If the group
    // cannot be opened the write commits on its own.
    void JoinGroup() {
        if (!grouped || inTransaction || !db) return;
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
            inTransaction = true;
        else
            LogError("cannot open a group of writes; this write commits on its own");
    }

    void Close() {
        for (sqlite3_stmt** statement :
             {&selectValue, &upsertValue, &selectKey, &deleteKey, &deleteAll, &selectAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }

    std::string ErrorText() const { return db ? sqlite3_errmsg(db) : "no database"; }

    void LogError(std::string_view what) const {
        Log::Write("Preference store " + path + ": " + std::string(what) + " (" + ErrorText() +
                   ")");
    }

    // Runs a statement that returns at most one text row (a PRAGMA); gives its first column.
    int QueryText(const char* sql, std::string* result) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW) {
                if (result) *result = ColumnText(statement, 0);
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
        return code;
    }

    // The reason for the last failed call on `db`, and whether it means the file is damaged.
    OpenFailure Fail(std::string_view what, std::string& reason) const {
        reason = std::string(what) + ": " + ErrorText();
        return ClassifyError(db ? sqlite3_errcode(db) : SQLITE_CANTOPEN);
    }

    // Checks that the open database is sound and either one of our stores (`hasTable`) or an
    // empty database that may become one. Only reads.
    OpenFailure Inspect(std::string& reason, bool& hasTable) {
        // Everything from one snapshot: another copy of the program may be making the table and
        // its version meanwhile, and a version read before and a table read after that would
        // look like a damaged store.
        struct ReadTransaction {
            sqlite3* db;
            bool open;
            explicit ReadTransaction(sqlite3* d)
                : db(d), open(sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {}
            ~ReadTransaction() {
                if (open) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            }
        } snapshot(db);
        std::string integrity;
        if (QueryText("PRAGMA integrity_check", &integrity) != SQLITE_OK)
            return Fail("cannot read", reason);
        if (integrity != "ok") {
            reason = "integrity check: " + integrity;
            return OpenFailure::Damaged;
        }

        std::string version;
        if (QueryText("PRAGMA user_version", &version) != SQLITE_OK)
            return Fail("cannot read the schema version", reason);

        std::vector<std::string> columns;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr) !=
            SQLITE_OK)
            return Fail("cannot read the table", reason);
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            // table_info rows: cid, name, type, notnull, default, pk
            std::string column = ColumnText(statement, 1);
            if (sqlite3_column_int(statement, 5) != 0) column += " (key)";
            columns.push_back(std::move(column));
        }
        sqlite3_finalize(statement);
        if (code != SQLITE_DONE) return Fail("cannot read the table", reason);

        hasTable = !columns.empty();
        if (!hasTable) {
            if (version == "0") return OpenFailure::None;
            reason = "schema version " + version + " but no table";
            return OpenFailure::Damaged;
        }
        const std::vector<std::string> expected = {"key (key)", "kind", "value"};
        if (columns != expected) {
            reason = "the table has the wrong shape";
            return OpenFailure::Damaged;
        }
        if (version != std::to_string(kSchemaVersion)) {
            reason = "unknown schema version " + version;
            return OpenFailure::Damaged;
        }
        return OpenFailure::None;
    }

    // Opens the database at `path` and checks it is a sound store of ours, creating the table in
    // a new file. On failure sets `reason`; the caller decides what to do with the file.
    OpenFailure OpenAndCheck(std::string& reason) {
        bool inspected = false;
        bool hasTable = false;
        std::error_code error;
        if (path != kMemoryPath && std::filesystem::file_size(path, error) > 0 && !error) {
            // An existing file is first looked at read-only: a read-write connection would
            // replay or discard a journal beside a damaged file, and that journal is to be kept
            // as found. Only a damaged verdict counts here; anything else is retried below.
            if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
                OpenFailure failure = Inspect(reason, hasTable);
                if (failure == OpenFailure::Damaged) return failure;
                inspected = failure == OpenFailure::None;
            }
            Close();
        }

        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            return Fail("cannot open", reason);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (!inspected) {
            OpenFailure failure = Inspect(reason, hasTable);
            if (failure != OpenFailure::None) return failure;
        }

        // Switching a new file to WAL needs it to itself; another copy of the program opening it
        // at the same moment makes the switch report busy at once, without waiting, so it is
        // tried again for as long as a write would wait.
        std::string mode;
        int code = QueryText("PRAGMA journal_mode=WAL", &mode);
        for (int waited = 0; (code & 0xff) == SQLITE_BUSY && waited < kBusyTimeoutMs;
             waited += kBusyRetryMs) {
            sqlite3_sleep(kBusyRetryMs);
            code = QueryText("PRAGMA journal_mode=WAL", &mode);
        }
        if (code != SQLITE_OK) return Fail("cannot set the journal mode", reason);
        if (path != kMemoryPath && mode != "wal")
            Log::Write("Preference store " + path + ": journal mode is " + mode +
                       ", not WAL; commits still keep all of a group or none");
        if (QueryText("PRAGMA synchronous=FULL", nullptr) != SQLITE_OK)
            return Fail("cannot set synchronous mode", reason);

        if (!hasTable) {
            // The table and its version in one transaction: another copy of the program opening
            // the file meanwhile must never see a table without its version, which reads as a
            // damaged store and is moved aside. A copy that made it first leaves nothing to do.
            const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTableSql +
                                       "; PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                                       "; COMMIT";
            if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                OpenFailure failure = Fail("cannot create the table", reason);
                if (!sqlite3_get_autocommit(db))
                    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return failure;
            }
        }

        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&selectValue, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&upsertValue,
             "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
            {&selectKey, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&deleteKey, "DELETE FROM prefs WHERE key = ?1"},
            {&deleteAll, "DELETE FROM prefs"},
            {&selectAll, "SELECT key, kind, value FROM prefs ORDER BY key"},
        };
        for (const auto& [statement, sql] : statements) {
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
                SQLITE_OK)
                return Fail("cannot prepare statements", reason);
        }
        return OpenFailure::None;
    }

    // A store opened and checked at `path`, or one with no database and `failure` set.
    static std::unique_ptr<Impl> Open(const std::string& path, std::string& reason,
                                      OpenFailure& failure) {
        auto impl = std::make_unique<Impl>();
        impl->path = path;
        failure = impl->OpenAndCheck(reason);
        if (failure != OpenFailure::None) impl->Close();
        return impl;
    }

    // Finds a key holding a value of `kind`.
    std::optional<Entry> Find(std::string_view key, PrefKind kind) const {
        if (!selectValue) return std::nullopt;
        StatementUse use(selectValue);
        if (BindText(selectValue, 1, key) != SQLITE_OK) return std::nullopt;
        int code = sqlite3_step(selectValue);
        if (code == SQLITE_ROW) {
            std::optional<Entry> entry = DecodeRow(selectValue, 0);
            if (entry && entry->kind == kind) return entry;
        } else if (code != SQLITE_DONE) {
            LogError("cannot read \"" + std::string(key) + "\"");
        }
        return std::nullopt;
    }

    // Runs a cached write statement with the key (if any) bound to ?1 and `bindRest` binding the
    // others. The statement commits on its own, or joins the open group while writes are grouped.
    template <typename BindRest>
    void Write(sqlite3_stmt* statement, std::string_view key, std::string_view what,
               BindRest&& bindRest) {
        if (!statement) {
            Log::Write("Preference store " + path + ": cannot " + std::string(what) +
                       " (no database)");
            return;
        }
        JoinGroup();
        StatementUse use(statement);
        int code =
            sqlite3_bind_parameter_count(statement) > 0 ? BindText(statement, 1, key) : SQLITE_OK;
        if (code == SQLITE_OK) code = bindRest(statement);
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        if (code != SQLITE_DONE) LogError("cannot " + std::string(what));
    }

    template <typename BindValue>
    void Set(std::string_view key, PrefKind kind, BindValue&& bindValue) {
        Write(upsertValue, key, "write \"" + std::string(key) + "\"", [&](sqlite3_stmt* s) {
            int code = sqlite3_bind_int(s, 2, static_cast<int>(kind));
            return code == SQLITE_OK ? bindValue(s) : code;
        });
    }
};

namespace {

// Whether anything (a broken link included) is at `path`; an unreadable folder counts as no.
bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool AnyExists(const std::string& base) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (Exists(base + suffix)) return true;
    return false;
}

// Renames a damaged database and its companion files to the first free "<path>.damaged-<n>",
// keeping them for whoever wants to look. Gives the new name, or nothing if the main file could
// not be moved (then `reason` says why).
std::optional<std::string> MoveAside(const std::string& path, std::string& reason) {
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".damaged-" + std::to_string(n);
        if (!AnyExists(target)) break;
    }
    std::error_code error;
    std::filesystem::rename(path, target, error);
    if (error) {
        reason = error.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string from = path + suffix;
        if (!Exists(from)) continue;
        std::filesystem::rename(from, target + suffix, error);
        if (error)
            Log::Write("Preference store " + path + ": cannot move " + from + " aside (" +
                       error.message() + ")");
    }
    return target;
}

}  // namespace

std::unique_ptr<PrefStore> PrefStore::Open(const std::string& path) {
    std::string reason;
    OpenFailure failure = OpenFailure::None;
    auto openInMemory = [&] {
        std::string memoryReason;
        OpenFailure memoryFailure;
        auto impl = Impl::Open(kMemoryPath, memoryReason, memoryFailure);
        // Only an exhausted process gets here; the store then answers every read with its
        // default and logs every write.
        if (memoryFailure != OpenFailure::None)
            Log::Write("Preference store: cannot open even an in-memory store (" + memoryReason +
                       "); nothing will be kept");
        return std::unique_ptr<PrefStore>(new PrefStore(std::move(impl)));
    };
    auto fallBack = [&](const std::string& why) {
        Log::Write("Preference store " + path + " cannot be used (" + why +
                   "); using an in-memory store, nothing will be saved");
        return openInMemory();
    };

    if (path.empty() || path == kMemoryPath) return openInMemory();

    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error)
            return fallBack("cannot create folder " + parent.string() + ": " + error.message());
    }

    auto impl = Impl::Open(path, reason, failure);
    if (failure == OpenFailure::Unusable) return fallBack(reason);
    if (failure == OpenFailure::Damaged) {
        impl.reset();  // let go of the file before renaming it
        std::string moveReason;
        std::optional<std::string> movedTo = MoveAside(path, moveReason);
        if (!movedTo)
            return fallBack("damaged (" + reason + ") and cannot be moved aside: " + moveReason);
        Log::Write("Preference store " + path + " was damaged (" + reason + "); moved aside to " +
                   *movedTo + ", starting fresh");
        impl = Impl::Open(path, reason, failure);
        if (failure != OpenFailure::None) return fallBack("fresh store: " + reason);
    }
    return std::unique_ptr<PrefStore>(new PrefStore(std::move(impl)));
}

PrefStore::PrefStore(std::unique_ptr<Impl> implementation) : impl(std::move(implementation)) {}
PrefStore::~PrefStore() = default;

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    std::optional<Entry> entry = impl->Find(key, PrefKind::Int);
    return entry ? entry->intValue : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    std::optional<Entry> entry = impl->Find(key, PrefKind::Float);
    return entry ? entry->floatValue : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<Entry> entry = impl->Find(key, PrefKind::Text);
    return entry ? std::move(entry->textValue) : std::string(defaultValue);
}

void PrefStore::SetInt(std::string_view key, int value) {
    impl->Set(key, PrefKind::Int, [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
}

void PrefStore::SetFloat(std::string_view key, float value) {
    impl->Set(key, PrefKind::Float, [&](sqlite3_stmt* s) {
        return sqlite3_bind_double(s, 3, static_cast<double>(value));
    });
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    impl->Set(key, PrefKind::Text, [&](sqlite3_stmt* s) { return BindText(s, 3, value); });
}

bool PrefStore::HasKey(std::string_view key) const {
    if (!impl->selectKey) return false;
    StatementUse use(impl->selectKey);
    if (BindText(impl->selectKey, 1, key) != SQLITE_OK) return false;
    int code = sqlite3_step(impl->selectKey);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        impl->LogError("cannot look up \"" + std::string(key) + "\"");
    return code == SQLITE_ROW;
}

void PrefStore::DeleteKey(std::string_view key) {
    impl->Write(impl->deleteKey, key, "delete \"" + std::string(key) + "\"",
                [](sqlite3_stmt*) { return SQLITE_OK; });
}

void PrefStore::DeleteAll() {
    impl->Write(impl->deleteAll, {}, "delete all keys", [](sqlite3_stmt*) { return SQLITE_OK; });
}

void PrefStore::SetGroupedWrites(bool grouped) {
    if (!grouped) impl->Commit();
    impl->grouped = grouped;
}

bool PrefStore::GroupedWrites() const {
    return impl->grouped;
}

void PrefStore::Commit() {
    impl->Commit();
}

bool PrefStore::HasPendingWrites() const {
    return impl->inTransaction;
}

void PrefStore::Flush() {
    impl->Commit();
    if (!impl->db) return;
    // A full checkpoint copies the whole journal into the main file and, with synchronous=FULL,
    // syncs it; a harmless no-op for an in-memory store.
    if (sqlite3_wal_checkpoint_v2(impl->db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) !=
        SQLITE_OK)
        impl->LogError("cannot flush");
}

const std::string& PrefStore::Path() const {
    return impl->path;
}

std::vector<PrefStore::Entry> PrefStore::Entries() const {
    std::vector<Entry> entries;
    if (!impl->selectAll) return entries;
    StatementUse use(impl->selectAll);
    int code;
    while ((code = sqlite3_step(impl->selectAll)) == SQLITE_ROW) {
        if (std::optional<Entry> entry = DecodeRow(impl->selectAll, 1)) {
            entry->key = ColumnText(impl->selectAll, 0);
            entries.push_back(std::move(*entry));
        }
    }
    if (code != SQLITE_DONE) impl->LogError("cannot list keys");
    return entries;
}

std::string PrefStore::DumpJson() const {
    std::string out = "{";
    bool first = true;
    for (const Entry& entry : Entries()) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, entry.key);
        out += ':';
        switch (entry.kind) {
            case PrefKind::Int:
                out += std::to_string(entry.intValue);
                break;
            case PrefKind::Float:
                AppendJsonFloat(out, entry.floatValue);
                break;
            case PrefKind::Text:
                AppendJsonString(out, entry.textValue);
                break;
        }
    }
    out += '}';
    return out;
}

}  // namespace platform
