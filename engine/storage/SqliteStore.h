#pragma once
// The desktop store: one SQLite file in write-ahead-log mode. Each set is its own transaction,
// committed with a full sync before it returns, so a value survives the process being killed
// (or the machine losing power) right after the call. A Batch makes one transaction of its sets:
// one sync for all of them, and after a crash either all of them are there or none.
//
//   auto store = engine::SqliteStore::Open(engine::DefaultStorePath());
//   if (!store) ...  // logged; nothing usable at that path (see Open)
//
// A file that cannot be opened or is not a valid store is moved aside (see MoveAside.h) with one
// log line naming both paths, and a fresh store is started in its place.

#include <filesystem>
#include <memory>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore : public KeyValueStore {
public:
    // Empty when no store can be kept at `path`: the folder cannot be created, a broken file there
    // cannot be moved aside, or the file cannot be used right now (locked by another process,
    // read-only, disk failing); such files are left untouched. The reason is logged.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::string Describe() const override;  // the path in quotes
    const std::filesystem::path& filePath() const { return path; }
    // Where a broken file found by Open went; empty when the file was fine.
    const std::filesystem::path& movedAsidePath() const { return movedAside; }

protected:
    bool Write(std::string_view key, const StoredValue& value) override;
    std::optional<StoredValue> Read(std::string_view key) const override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;
    bool BeginGroup() override;
    bool CommitGroup() override;
    void AbandonGroup() override;

private:
    explicit SqliteStore(std::filesystem::path path) : path(std::move(path)) {}
    // Broken: the file itself is at fault and may be moved aside. Unusable: it may be fine, but
    // cannot be used now (locked by another process, read-only, disk full or failing).
    enum class OpenResult { Opened, Broken, Unusable };
    // Opens and checks the file; on failure fills `reason` and leaves the store closed.
    OpenResult TryOpen(std::string& reason);
    void Close();
    // Steps a statement that returns no rows; on failure logs the action, the key and why.
    bool Run(sqlite3_stmt* statement, const char* action, const std::string_view* key);

    std::filesystem::path path;
    std::filesystem::path movedAside;
    sqlite3* db = nullptr;
    // Prepared once, reset after every use.
    sqlite3_stmt* setStatement = nullptr;
    sqlite3_stmt* getStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
};

}  // namespace engine
