/*
 * Keeps typed key-value preferences in an SQLite file behind one process-wide Store. The free
 * functions at the bottom forward to it, and the getters turn an empty result into the caller's
 * default. A read or write takes the store's mutex, lets OpenLocked open or switch the file, then
 * runs its statement. On corruption SetAsideLocked renames the file and prepares an empty one, and
 * the operation gets a second try. Failed reads are logged; failed writes and deletes go through
 * ReportWriteFailure.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

namespace engine::PlayerPrefs {

namespace {

constexpr const char* kFileName = "prefs.sqlite";

// Stored beside each value, so that a key written as one type does not read as another.
enum class ValueType { Int = 0, Float = 1, String = 2 };

using Value = std::variant<int, float, std::string>;

std::mutex& HandlerLock()
{
    static std::mutex lock;
    return lock;
}

WriteFailureHandler& HandlerSlot()
{
    static WriteFailureHandler handler;
    return handler;
}

void ReportWriteFailure(const std::string& what, const std::string& reason)
{
    // Called on a copy, outside the lock: std::mutex is not recursive, so a handler that calls
    // SetWriteFailureHandler would otherwise deadlock.
    WriteFailureHandler handler;
    {
        std::lock_guard lock(HandlerLock());
        handler = HandlerSlot();
    }
    if (handler)
        handler(what, reason);
    else
        Debug::LogError("prefs: cannot " + what + ": " + reason);
}

bool IsCorruption(int code)
{
    // SQLite keeps the primary code in the low byte of an extended one: SQLITE_CORRUPT_VTAB is
    // 267, and 267 & 0xff gives 11, which is SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Owns the connection and remembers which file it belongs to. Apart from the destructor's call,
// methods ending in Locked, and Query and Prepare, run with _mutex already held and must not take
// it again.
class Store {
public:
    ~Store() { CloseLocked(); }

    // An empty result covers a missing key, a value stored as another type and a failure alike.
    // After corruption the second pass queries the fresh store, finds no row and returns empty
    // through the SQLITE_DONE path.
    std::optional<Value> Read(const std::string& key, ValueType type)
    {
        std::lock_guard lock(_mutex);
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!OpenLocked())
                return std::nullopt;
            std::optional<Value> value;
            int code = ReadLocked(key, type, value);
            if (code == SQLITE_DONE)
                return value;
            if (!RecoverLocked(code, "read '" + key + "'"))
                return std::nullopt;
        }
        return std::nullopt;
    }

    // Ignores the stored type, so a key can exist here while a getter of another type returns its
    // default. A failed lookup also gives false.
    bool Has(const std::string& key)
    {
        std::lock_guard lock(_mutex);
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!OpenLocked())
                return false;
            bool found = false;
            int code = Query("SELECT 1 FROM prefs WHERE key = ?1", key, [&](sqlite3_stmt*) { found = true; });
            if (code == SQLITE_DONE)
                return found;
            if (!RecoverLocked(code, "look up '" + key + "'"))
                return false;
        }
        return false;
    }

    void Write(const std::string& key, const Value& value)
    {
        Execute("write '" + key + "'", [&](sqlite3* db) {
            sqlite3_stmt* statement = nullptr;
            int code = sqlite3_prepare_v2(
                db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &statement, nullptr);
            if (code != SQLITE_OK)
                return code;
            sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            // The variant's index doubles as the ValueType number: int 0, float 1, string 2.
            // Reordering one list alone would mislabel values; renumbering both would misread
            // files already written.
            sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
            if (auto* i = std::get_if<int>(&value))
                sqlite3_bind_int(statement, 3, *i);
            else if (auto* f = std::get_if<float>(&value))
                sqlite3_bind_double(statement, 3, *f);
            else {
                const auto& s = std::get<std::string>(value);
                sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            code = sqlite3_step(statement);
            sqlite3_finalize(statement);
            return code;
        });
    }

    void Delete(const std::string& key)
    {
        // Deleting an absent key also ends in SQLITE_DONE, so it counts as success and reports
        // nothing.
        Execute("delete '" + key + "'",
            [&](sqlite3*) { return Query("DELETE FROM prefs WHERE key = ?1", key, [](sqlite3_stmt*) {}); });
    }

    void DeleteAll()
    {
        Execute("delete every key", [&](sqlite3* db) {
            char* message = nullptr;
            int code = sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, &message);
            sqlite3_free(message);
            // sqlite3_exec signals success with SQLITE_OK, but Execute accepts only SQLITE_DONE,
            // so the code is translated here.
            return code == SQLITE_OK ? SQLITE_DONE : code;
        });
    }

    std::filesystem::path CurrentPath() const { return Application::GetPersistentDataPath() / kFileName; }

    void Close()
    {
        std::lock_guard lock(_mutex);
        CloseLocked();
    }

private:
    // Runs one write; a database found corrupt is set aside and the write is tried once more on
    // the fresh store, so the caller's value is not lost with the old file.
    // A write that does not reach the file is reported, never passed over.
    template <typename F> void Execute(const std::string& what, F&& step)
    {
        std::unique_lock lock(_mutex);
        std::string reason = "the store cannot be opened";
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!OpenLocked())
                break;
            int code = step(_db);
            if (code == SQLITE_DONE)
                return;
            // Read before SetAsideLocked below closes the connection that holds the message.
            reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
            if (!IsCorruption(code))
                break;
            SetAsideLocked(sqlite3_errstr(code));
        }
        // Unlocked before reporting so that the handler may itself use the preferences; with the
        // mutex still held, such a call would deadlock.
        lock.unlock();
        ReportWriteFailure(what, reason);
    }

    int ReadLocked(const std::string& key, ValueType type, std::optional<Value>& value)
    {
        return Query("SELECT type, value FROM prefs WHERE key = ?1", key, [&](sqlite3_stmt* row) {
            // A type mismatch leaves the value empty while the query still ends in SQLITE_DONE, so
            // Read treats it as an absent key and not as an error.
            if (sqlite3_column_int(row, 0) != static_cast<int>(type))
                return;
            switch (type) {
            case ValueType::Int:
                value = sqlite3_column_int(row, 1);
                break;
            case ValueType::Float:
                value = static_cast<float>(sqlite3_column_double(row, 1));
                break;
            case ValueType::String: {
                // The text is fetched before its size: sqlite3_column_text may convert the value,
                // and sqlite3_column_bytes then gives the length of the converted form.
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
                value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 1)));
                break;
            }
            }
        });
    }

    // Runs a statement with the key bound to ?1, calling `onRow` for each row. SQLITE_DONE on success.
    template <typename F> int Query(const char* sql, const std::string& key, F&& onRow)
    {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
        if (code != SQLITE_OK)
            return code;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            onRow(statement);
        }
        sqlite3_finalize(statement);
        return code;
    }

    // Corruption: set the file aside and let the caller retry. Anything else: log and give up.
    bool RecoverLocked(int code, const std::string& what)
    {
        if (IsCorruption(code)) {
            SetAsideLocked(sqlite3_errstr(code));
            return true;
        }
        Debug::LogError("prefs: cannot " + what + ": " + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(code)));
        return false;
    }

    bool OpenLocked()
    {
        auto path = CurrentPath();
        // The path is compared on every call, which is how a changed data folder is noticed; the
        // old connection is closed below before the new file is opened.
        if (_db && path == _path)
            return true;
        CloseLocked();
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        int code = Prepare(path);
        if (IsCorruption(code)) {
            // SetAsideLocked works on _path, which may still name the previous folder's file at
            // this point.
            _path = path;
            SetAsideLocked(sqlite3_errstr(code));
            // SetAsideLocked has no return value; a non-null _db is the sign that the empty store
            // opened.
            code = _db ? SQLITE_OK : SQLITE_CANTOPEN;
        }
        if (code != SQLITE_OK) {
            Debug::LogError("prefs: cannot open " + path.string() + ": " + sqlite3_errstr(code));
            // Prepare can fail with _db already set, as sqlite3_open_v2 usually gives a handle
            // even on error. Left open, it could pass for a ready store on the next call.
            CloseLocked();
            return false;
        }
        _path = path;
        return true;
    }

    // Opens `path` into _db and checks that it is a healthy store. An SQLite result code.
    int Prepare(const std::filesystem::path& path)
    {
        int code = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK)
            return code;
        // Waits up to 2000 ms for a lock held by another connection before a statement fails with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(_db, 2000);
        // WAL with FULL sync: each commit reaches the disk before the setter returns.
        const char* setup = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,"
                            " type INTEGER NOT NULL, value);";
        code = sqlite3_exec(_db, setup, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK)
            return code;
        std::string verdict;
        // quick_check describes damage in its rows while the call itself may still succeed, so
        // anything but "ok" is turned into SQLITE_CORRUPT below, the code that makes callers
        // recover.
        code = sqlite3_exec(
            _db, "PRAGMA quick_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
        if (code != SQLITE_OK)
            return code;
        return verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }

    // Closes the connection before renaming its files, and ends with _db either on a prepared
    // store or null. With a clock reading of 100 seconds, prefs.sqlite becomes
    // prefs.sqlite.corrupt-100.
    void SetAsideLocked(const std::string& reason)
    {
        CloseLocked();
        auto seconds
            = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
        auto aside = _path;
        aside += ".corrupt-" + std::to_string(seconds);
        std::error_code error;
        std::filesystem::rename(_path, aside, error);
        // The write-ahead log and shared-memory files belong to the old database and must not stay
        // beside the new one under the names SQLite looks for. They may not exist, so a failed
        // rename is ignored.
        for (const char* suffix : { "-wal", "-shm" }) {
            auto side = _path;
            side += suffix;
            auto sideAside = aside;
            sideAside += suffix;
            std::filesystem::rename(side, sideAside, error);
        }
        Debug::LogError("prefs: " + _path.string() + " is damaged (" + reason + "); moved it to " + aside.string()
            + " and started an empty store");
        if (Prepare(_path) != SQLITE_OK)
            CloseLocked();
    }

    // Accepts a null _db. _path is left as it was, which SetAsideLocked relies on.
    void CloseLocked()
    {
        if (_db)
            sqlite3_close_v2(_db);
        _db = nullptr;
    }

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    std::filesystem::path _path;
};

Store& GetStore()
{
    static Store store;
    return store;
}

// std::get cannot throw as long as T matches `type`: ReadLocked fills in the alternative that the
// requested type names.
template <typename T> T ReadAs(const std::string& key, ValueType type, const T& defaultValue)
{
    auto value = GetStore().Read(key, type);
    if (!value)
        return defaultValue;
    return std::get<T>(*value);
}

}

int GetInt(const std::string& key, int defaultValue) { return ReadAs(key, ValueType::Int, defaultValue); }
void SetInt(const std::string& key, int value) { GetStore().Write(key, value); }
float GetFloat(const std::string& key, float defaultValue) { return ReadAs(key, ValueType::Float, defaultValue); }
void SetFloat(const std::string& key, float value) { GetStore().Write(key, value); }
std::string GetString(const std::string& key, const std::string& defaultValue)
{
    return ReadAs(key, ValueType::String, defaultValue);
}
void SetString(const std::string& key, const std::string& value) { GetStore().Write(key, Value(value)); }
bool HasKey(const std::string& key) { return GetStore().Has(key); }
void DeleteKey(const std::string& key) { GetStore().Delete(key); }
void DeleteAll() { GetStore().DeleteAll(); }
void Save() { }
std::filesystem::path GetStorePath() { return GetStore().CurrentPath(); }
void Close() { GetStore().Close(); }

WriteFailureHandler SetWriteFailureHandler(WriteFailureHandler handler)
{
    std::lock_guard lock(HandlerLock());
    return std::exchange(HandlerSlot(), std::move(handler));
}

}
