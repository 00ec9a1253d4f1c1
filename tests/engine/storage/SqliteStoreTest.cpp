// Desktop-only behaviour of the SQLite file: crash survival and broken files.
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "StorageTestSupport.h"
#include "engine/storage/SqliteStore.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Starts the writer child, waits for it to finish its sets, then kills it with no chance to
// close the store. Returns false (with a failure) when the child did not get that far.
void SetInChildThenKill(const std::vector<std::string>& args) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    std::vector<char*> argv;
    std::string program = RINGMERGE_STORE_WRITER_CHILD;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string said;
    char buffer[64];
    ssize_t n;
    while (said.find("done\n") == std::string::npos &&
           (n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        said.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_EQ(said, "done\n") << "the writer child stopped before its sets were done";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(SqliteStoreTest, ValuesSetRightBeforeTheProcessIsKilledSurvive) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    {
        auto earlier = SqliteStore::Open(path);
        ASSERT_TRUE(earlier);
        ASSERT_TRUE(earlier->SetInt("Level", 1));
        ASSERT_TRUE(earlier->SetString("Gone", "soon"));
    }
    SetInChildThenKill({path.string(), "i", "Level", "7", "f", "Volume", "0.25", "s", "LevelList",
                        "{\"levels\":[2,0,1]}", "i", "Level", "8"});
    // A clean close would have folded the log back into the file; the kill left it behind.
    ASSERT_TRUE(fs::exists(path.string() + "-wal"));
    ASSERT_GT(fs::file_size(path.string() + "-wal"), 0u);

    LogCollector log;
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level"), 8);
    EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store->GetString("LevelList"), "{\"levels\":[2,0,1]}");
    EXPECT_EQ(store->GetString("Gone"), "soon");
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_TRUE(log.lines.empty());
}

// Batched and background sets the store has called saved survive a kill as well as plain ones.
TEST(SqliteStoreTest, BatchedAndBackgroundSetsSavedBeforeAKillSurvive) {
    for (const char* mode : {"--batch", "--background"}) {
        SCOPED_TRACE(mode);
        TempFolder folder;
        const fs::path path = folder / "prefs.db";
        SetInChildThenKill({mode, path.string(), "i", "Level", "7", "i", "Coins", "120", "s",
                            "Settings", "{\"music\":false}", "i", "Level", "8"});
        auto store = SqliteStore::Open(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("Level"), 8);
        EXPECT_EQ(store->GetInt("Coins"), 120);
        EXPECT_EQ(store->GetString("Settings"), "{\"music\":false}");
    }
}

// Until its batch commits, a set is not in the file: another connection still reads the old
// value, and nested batches commit with the outermost only.
TEST(SqliteStoreTest, ABatchLandsInTheFileAllAtOnceWhenTheOutermostCommits) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("Level", 1));
    auto reader = SqliteStore::Open(path);
    ASSERT_TRUE(reader);
    {
        KeyValueStore::Batch outer(*store);
        ASSERT_TRUE(store->SetInt("Level", 2));
        {
            KeyValueStore::Batch inner(*store);
            ASSERT_TRUE(store->SetInt("Coins", 50));
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(store->GetInt("Level"), 2);  // its own connection sees its batch
        EXPECT_EQ(reader->GetInt("Level"), 1);
        EXPECT_FALSE(reader->HasKey("Coins"));
        EXPECT_TRUE(outer.Commit());
        EXPECT_TRUE(outer.Commit());  // a second commit changes nothing
    }
    EXPECT_EQ(reader->GetInt("Level"), 2);
    EXPECT_EQ(reader->GetInt("Coins"), 50);
    // A batch dropped without Commit commits too.
    {
        KeyValueStore::Batch dropped(*store);
        ASSERT_TRUE(store->SetInt("Coins", 60));
    }
    EXPECT_EQ(reader->GetInt("Coins"), 60);
}

void MakeForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE photos(id INTEGER); INSERT INTO photos VALUES(1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

void MakeTornStore(const fs::path& path) {
    {
        auto store = SqliteStore::Open(path);
        ASSERT_TRUE(store);
        for (int i = 0; i < 500; ++i) {
            ASSERT_TRUE(store->SetString("key" + std::to_string(i), std::string(100, 'v')));
        }
    }
    // Scribble over the second page: the header still says "SQLite", the tree does not hold.
    std::string bytes = ReadAll(path);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
    WriteAll(path, bytes);
}

struct BrokenFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool isFolder;
};

class SqliteBrokenFileTest : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(SqliteBrokenFileTest, IsMovedAsideWithOneLineNamingBothPathsAndAFreshStoreStarts) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    GetParam().make(path);
    const std::string original = GetParam().isFolder ? "" : ReadAll(path);

    std::unique_ptr<SqliteStore> store;
    {
        LogCollector log;
        store = SqliteStore::Open(path);
        ASSERT_TRUE(store);
        const fs::path moved = store->movedAsidePath();
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(moved.parent_path(), path.parent_path());
        EXPECT_EQ(moved.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << moved;

        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find("'" + path.string() + "'"), std::string::npos);
        EXPECT_NE(log.lines[0].text.find("'" + moved.string() + "'"), std::string::npos);

        // Nothing of the broken file is lost.
        if (GetParam().isFolder) {
            EXPECT_TRUE(fs::is_directory(moved));
        } else {
            EXPECT_EQ(ReadAll(moved), original);
        }
    }
    EXPECT_FALSE(store->HasKey("key1"));
    ASSERT_TRUE(store->SetInt("Level", 3));
    store.reset();

    LogCollector log;
    store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_TRUE(log.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteBrokenFileTest,
    ::testing::Values(
        BrokenFileCase{"NotADatabase",
                       [](const fs::path& p) { WriteAll(p, std::string(5000, 'x') + "level 3\n"); },
                       false},
        BrokenFileCase{"ShortGarbage", [](const fs::path& p) { WriteAll(p, "SQLite"); }, false},
        BrokenFileCase{"AnotherProgramsDatabase", MakeForeignDatabase, false},
        BrokenFileCase{"TornPages", MakeTornStore, false},
        BrokenFileCase{"FolderInItsPlace", [](const fs::path& p) { fs::create_directory(p); },
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStoreTest, ABrokenFilesCompanionFilesMoveWithIt) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    const std::string wal = path.string() + "-wal", shm = path.string() + "-shm";
    WriteAll(path, std::string(5000, 'x'));
    WriteAll(wal, "stale log of the broken file");
    WriteAll(shm, "stale index of the broken file");

    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    const fs::path moved = store->movedAsidePath();
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(ReadAll(moved), std::string(5000, 'x'));
    EXPECT_EQ(ReadAll(moved.string() + "-wal"), "stale log of the broken file");
    EXPECT_EQ(ReadAll(moved.string() + "-shm"), "stale index of the broken file");
    EXPECT_TRUE(store->SetInt("Level", 1));
}

TEST(SqliteStoreTest, RepeatedBreakagesKeepEveryMovedFile) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    std::vector<fs::path> moved;
    for (int i = 0; i < 3; ++i) {
        WriteAll(path, "broken " + std::to_string(i) + std::string(200, '#'));
        auto store = SqliteStore::Open(path);
        ASSERT_TRUE(store);
        moved.push_back(store->movedAsidePath());
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadAll(moved[i]).rfind("broken " + std::to_string(i), 0), 0u) << moved[i];
    }
}

TEST(SqliteStoreTest, AnEmptyFileIsAFreshStoreNotABrokenOne) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    WriteAll(path, "");
    LogCollector log;
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(store->SetInt("Level", 1));
}

TEST(SqliteStoreTest, OpeningWhereNoFileCanExistFailsWithOneLineAndTouchesNothing) {
    TempFolder folder;
    const fs::path blocker = folder / "not-a-folder";
    WriteAll(blocker, "keep me");
    LogCollector log;
    EXPECT_EQ(SqliteStore::Open(blocker / "ringmerge" / "prefs.db"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find((blocker / "ringmerge" / "prefs.db").string()),
              std::string::npos);
    EXPECT_EQ(ReadAll(blocker), "keep me");
}

TEST(SqliteStoreTest, CreatesMissingFolders) {
    TempFolder folder;
    const fs::path path = folder / "a" / "b" / "prefs.db";
    {
        auto store = SqliteStore::Open(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetInt("Level", 2));
    }
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("Level"), 2);
}

}  // namespace
}  // namespace engine::test
#endif
