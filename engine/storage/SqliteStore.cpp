#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/storage/MoveAside.h"
#include "engine/storage/StoreErrors.h"

namespace engine {
namespace {

// Marks our files, so another program's database at our path is not taken for a store.
constexpr int kApplicationId = 0x524D5354;  // "RMST"
constexpr int kSchemaVersion = 1;

// Empty strings have no guaranteed data pointer, and a null pointer would bind SQL NULL.
const char* TextData(std::string_view text) {
    return text.data() ? text.data() : "";
}

bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
              sqlite3_step(statement) == SQLITE_ROW;
    if (ok) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return ok;
}

bool QueryInt(sqlite3* db, const char* sql, long long& out) {
    std::string text;
    if (!QueryText(db, sql, text)) return false;
    out = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

// What the first bytes of the file say, read before SQLite opens it: SQLite would reset the -wal
// and -shm companions of a file that is not a database on its way to the same verdict.
enum class FileKind { Empty, Unreadable, NotADatabase, Database, OurStore };

FileKind KindOf(const std::filesystem::path& path, std::string& why) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return FileKind::Unreadable;
    }
    // The header is 100 bytes; the application id sits at offset 68, big-endian.
    unsigned char header[100] = {};
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    if (got == 0) return FileKind::Empty;
    if (got < sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        why = "not a database file";
        return FileKind::NotADatabase;
    }
    const uint32_t id = uint32_t(header[68]) << 24 | uint32_t(header[69]) << 16 |
                        uint32_t(header[70]) << 8 | uint32_t(header[71]);
    return id == uint32_t(kApplicationId) ? FileKind::OurStore : FileKind::Database;
}

// A store of ours killed before its first checkpoint carries its mark only in its write-ahead
// log, not yet in the file's header. The log is read as bytes, never by SQLite, which would fold
// it or make companions beside another program's database: the newest copy of the first page
// in it that belongs to the log's current run (its salts) holds the mark.
bool MarkedInWriteAheadLog(const std::filesystem::path& path) {
    std::filesystem::path logPath = path;
    logPath += "-wal";
    std::FILE* log = std::fopen(logPath.c_str(), "rb");
    if (!log) return false;
    auto u32 = [](const unsigned char* b) {
        return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
    };
    unsigned char header[32];
    bool ours = false;
    if (std::fread(header, 1, sizeof header, log) == sizeof header &&
        (u32(header) & 0xFFFFFFFEu) == 0x377F0682u) {
        const uint32_t pageSize = u32(header + 8);
        if (pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0) {
            std::vector<unsigned char> frame(24 + pageSize);
            while (std::fread(frame.data(), 1, frame.size(), log) == frame.size()) {
                const bool current = std::memcmp(frame.data() + 8, header + 16, 8) == 0;
                if (current && u32(frame.data()) == 1)
                    ours = u32(frame.data() + 24 + 68) == uint32_t(kApplicationId);
            }
        }
    }
    std::fclose(log);
    return ours;
}

// Integrity reports come one problem per line; a log line keeps the first few.
std::string OneLine(const std::string& report) {
    std::string line;
    int problems = 0;
    size_t start = 0;
    while (start < report.size() && problems < 3) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        if (end > start) {
            if (!line.empty()) line += "; ";
            line.append(report, start, end - start);
            ++problems;
        }
        start = end + 1;
    }
    if (start < report.size()) line += "; ...";
    return line;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& path) {
    const std::string shown = MessageText(path.string(), 300);
    auto refuse = [&](const std::string& why) -> std::unique_ptr<SqliteStore> {
        Log::Error("Store file '" + shown + "' " + why +
                   "; it is left untouched and nothing is saved there");
        return nullptr;
    };
    if (path.empty()) {
        Log::Error("Store file: no path given; nothing is saved");
        return nullptr;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("Store file '" + shown + "': could not create its folder: " + ec.message());
        return nullptr;
    }
    // Only what is recognisably our own store is ever moved aside: a folder, a device, someone's
    // document or another program's database at our path is the player's, not ours to touch.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    const bool existed = status.type() != std::filesystem::file_type::not_found;
    if (status.type() == std::filesystem::file_type::directory)
        return refuse("is a folder, not a file");
    if (existed && status.type() != std::filesystem::file_type::regular) {
        return refuse("is not a regular file (a device, pipe or socket)");
    }
    std::string why;
    FileKind kind = existed ? KindOf(path, why) : FileKind::Empty;
    if (kind == FileKind::Database && MarkedInWriteAheadLog(path)) kind = FileKind::OurStore;
    if (kind == FileKind::Unreadable) return refuse(why);
    if (kind == FileKind::NotADatabase) return refuse("is not a store of this game (" + why + ")");
    // Our stores carry their mark from their first write on, so a database without it is another
    // program's: it is not even opened, since SQLite would fold or delete its journal on closing.
    if (kind == FileKind::Database) {
        return refuse("is not a store of this game (a database of another program)");
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    std::string reason;
    const OpenResult result = store->TryOpen(reason);
    if (result == OpenResult::Opened) return store;
    if (result == OpenResult::Unusable || kind != FileKind::OurStore) {
        return refuse("cannot be used (" + reason + ")");
    }

    std::string moveError;
    std::optional<std::filesystem::path> moved = MoveAside(path, &moveError);
    if (!moved) {
        return refuse("is a damaged store (" + reason + ") and could not be moved aside (" +
                      moveError + ")");
    }
    store->movedAside = *moved;
    std::string freshReason;
    if (store->TryOpen(freshReason) != OpenResult::Opened) {
        Log::Error("Store file '" + shown + "' is not a valid store (" + reason +
                   "); moved it to '" + moved->string() +
                   "' but a fresh store could not be created: " + freshReason);
        return nullptr;
    }
    Log::Error("Store file '" + shown + "' is not a valid store (" + reason + "); moved it to '" +
               moved->string() + "' and started a fresh store");
    return store;
}

SqliteStore::~SqliteStore() {
    Close();
}

std::string SqliteStore::Describe() const {
    // Appended piece by piece: g++ 12 misreads "'" + string as an overlapping copy at -O3.
    std::string text(1, '\'');
    text += path.native();
    text += '\'';
    return text;
}

void SqliteStore::Close() {
    for (sqlite3_stmt** statement :
         {&setStatement, &getStatement, &deleteStatement, &deleteAllStatement}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

SqliteStore::OpenResult SqliteStore::TryOpen(std::string& reason) {
    auto fail = [&](OpenResult result, std::string why) {
        reason = std::move(why);
        Close();
        return result;
    };
    // Locks held by another copy of the game, a full disk or failing I/O say nothing about the
    // file itself: moving it aside would not help and could split the player's progress.
    auto failFromSqlite = [&]() {
        int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_CANTOPEN;
        bool fileAtFault = code != SQLITE_BUSY && code != SQLITE_LOCKED && code != SQLITE_IOERR &&
                           code != SQLITE_FULL && code != SQLITE_NOMEM && code != SQLITE_READONLY;
        return fail(fileAtFault ? OpenResult::Broken : OpenResult::Unusable,
                    db ? sqlite3_errmsg(db) : "out of memory");
    };
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return failFromSqlite();
    }
    sqlite3_busy_timeout(db, 2000);

    // Reading the header and every page catches files that are not databases and torn ones.
    std::string check;
    if (!QueryText(db, "PRAGMA quick_check", check)) return failFromSqlite();
    if (check != "ok") return fail(OpenResult::Broken, "integrity check: " + OneLine(check));

    long long applicationId = 0, tables = 0;
    if (!QueryInt(db, "PRAGMA application_id", applicationId) ||
        !QueryInt(db, "SELECT count(*) FROM sqlite_schema", tables)) {
        return failFromSqlite();
    }
    if ((applicationId == 0 && tables != 0) ||
        (applicationId != 0 && applicationId != kApplicationId)) {
        return fail(OpenResult::Broken, "a database of another program");
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        return fail(OpenResult::Unusable, "the file is read-only");
    }
    // A new file takes our mark before it turns to a write-ahead log, so the mark is in its
    // header from the first moment on, whenever the game is killed.
    if (applicationId == 0 && tables == 0) {
        const std::string mark = "PRAGMA application_id=" + std::to_string(kApplicationId) + ";";
        if (sqlite3_exec(db, mark.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return failFromSqlite();
    }

    std::string journal;
    if (!QueryText(db, "PRAGMA journal_mode=WAL", journal)) return failFromSqlite();
    if (journal != "wal") {
        return fail(OpenResult::Unusable, "no write-ahead log (journal mode " + journal + ")");
    }
    // FULL syncs the log on every commit: a set survives power loss, not only a crash.
    // One transaction, so a file is never left with our table but without our mark.
    const std::string setup =
        "PRAGMA synchronous=FULL;"
        "BEGIN;"
        "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion) +
        ";"
        "COMMIT;";
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return failFromSqlite();
    }

    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } prepared[] = {
        {&setStatement,
         "INSERT INTO entries(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&getStatement, "SELECT value FROM entries WHERE key = ?1"},
        {&deleteStatement, "DELETE FROM entries WHERE key = ?1"},
        {&deleteAllStatement, "DELETE FROM entries"},
    };
    for (auto& p : prepared) {
        if (sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.statement, nullptr) !=
            SQLITE_OK) {
            return failFromSqlite();
        }
    }
    return OpenResult::Opened;
}

bool SqliteStore::Run(sqlite3_stmt* statement, const char* action, const std::string_view* key) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
        std::string what = key ? std::string(action) + " key '" + std::string(*key) + "'" : action;
        ReportStoreError("Store " + Describe() + ": could not " + what + ": " + sqlite3_errmsg(db));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool SqliteStore::Write(std::string_view key, const StoredValue& value) {
    sqlite3_bind_text(setStatement, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
    switch (TypeOf(value)) {
        case StoredType::Int:
            sqlite3_bind_int(setStatement, 2, std::get<int32_t>(value));
            break;
        case StoredType::Float:
            sqlite3_bind_double(setStatement, 2, std::get<float>(value));
            break;
        case StoredType::String: {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(setStatement, 2, TextData(text), static_cast<int>(text.size()),
                              SQLITE_STATIC);
            break;
        }
    }
    return Run(setStatement, "write", &key);
}

std::optional<StoredValue> SqliteStore::Read(std::string_view key) const {
    sqlite3_bind_text(getStatement, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<StoredValue> result;
    std::string problem;
    int rc = sqlite3_step(getStatement);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(getStatement, 0)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(getStatement, 0);
                if (v < INT32_MIN || v > INT32_MAX) {
                    problem = "holds " + std::to_string(v) + ", outside the 32-bit range";
                } else {
                    result.emplace(std::in_place_index<0>, static_cast<int32_t>(v));
                }
                break;
            }
            case SQLITE_FLOAT:
                result.emplace(std::in_place_index<1>,
                               static_cast<float>(sqlite3_column_double(getStatement, 0)));
                break;
            case SQLITE_TEXT: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(getStatement, 0));
                int size = sqlite3_column_bytes(getStatement, 0);
                result.emplace(std::in_place_index<2>,
                               std::string(text, static_cast<size_t>(size)));
                break;
            }
            default:
                problem = "holds a value of no known type";
                break;
        }
    } else if (rc != SQLITE_DONE) {
        problem = std::string("could not be read: ") + sqlite3_errmsg(db);
    }
    sqlite3_reset(getStatement);
    sqlite3_clear_bindings(getStatement);
    if (!problem.empty()) {
        Log::Error("Store " + Describe() + ": key '" + std::string(key) + "' " + problem +
                   "; treated as absent");
    }
    return result;
}

bool SqliteStore::Erase(std::string_view key) {
    sqlite3_bind_text(deleteStatement, 1, TextData(key), static_cast<int>(key.size()),
                      SQLITE_STATIC);
    return Run(deleteStatement, "delete", &key);
}

bool SqliteStore::EraseAll() {
    return Run(deleteAllStatement, "delete all keys", nullptr);
}

bool SqliteStore::BeginGroup() {
    if (!db) return false;
    char* error = nullptr;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, &error) == SQLITE_OK) return true;
    ReportStoreError("Store " + Describe() + ": could not start a batch: " + (error ? error : "?"));
    sqlite3_free(error);
    return false;
}

bool SqliteStore::CommitGroup() {
    if (!db || sqlite3_get_autocommit(db)) return false;  // no transaction open
    char* error = nullptr;
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, &error) == SQLITE_OK) return true;
    ReportStoreError("Store " + Describe() +
                     ": could not commit a batch: " + (error ? error : "?"));
    sqlite3_free(error);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqliteStore::AbandonGroup() {
    if (db && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace engine
