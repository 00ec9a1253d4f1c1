// Desktop-only behaviour of the SQLite file: crash survival and broken files.
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "StorageTestSupport.h"
#include "engine/storage/SqliteStore.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, which the journal test relies on when a companion file is gone.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream closes on return, so the bytes are written out before a
// store opens the path.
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
    // The argument array points into these strings, so copies must be complete before the loop and
    // stay unchanged until execv has read it.
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child's standard output becomes the pipe. Both original descriptors are closed
        // afterwards, which leaves standard output as the child's one write end.
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output that
        // fork copied from the test process; the parent then sees the pipe end without "done".
        _exit(127);
    }
    // The parent must give up its own write end. Otherwise read would never report the end of the
    // pipe after a child that stopped early, and the loop below would hang.
    close(pipeFds[1]);
    std::string said;
    char buffer[64];
    ssize_t n;
    // A pipe may deliver the line in pieces, such as "do" and then "ne\n", so the text is gathered
    // until the whole line is there. End of pipe or a read error also ends the loop, and the check
    // on said below reports it.
    while (said.find("done\n") == std::string::npos &&
           (n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        said.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    // SIGKILL cannot be caught, so no destructor or SQLite close runs in the child. Waiting for it
    // afterwards makes sure the process and its file locks are gone before the caller opens the
    // store.
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_EQ(said, "done\n") << "the writer child stopped before its sets were done";
    // A child that had already exited by itself would show a normal exit status here, so this
    // proves it was still running when the kill came.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(SqliteStoreTest, ValuesSetRightBeforeTheProcessIsKilledSurvive) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    {
        // This store is closed at the end of the block, so the child starts from a finished file
        // with Level 1 and a key it will not touch.
        auto earlier = SqliteStore::Open(path);
        ASSERT_TRUE(earlier);
        ASSERT_TRUE(earlier->SetInt("Level", 1));
        ASSERT_TRUE(earlier->SetString("Gone", "soon"));
    }
    // Each set is a type letter, a key and a value. Level is set to 7 and later to 8, over the
    // earlier 1, so reading 8 shows that the very last set survived.
    SetInChildThenKill({path.string(), "i", "Level", "7", "f", "Volume", "0.25", "s", "LevelList",
                        "{\"levels\":[2,0,1]}", "i", "Level", "8"});
    // A clean close would have folded the log back into the file; the kill left it behind.
    ASSERT_TRUE(fs::exists(path.string() + "-wal"));
    // With bytes still in the log, the open below has to recover the sets from it. That recovery
    // must be silent and must not count as a broken file.
    ASSERT_GT(fs::file_size(path.string() + "-wal"), 0u);

    LogCollector log;
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level"), 8);
    EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store->GetString("LevelList"), "{\"levels\":[2,0,1]}");
    // Set before the child ran and not touched by it: recovering the log must keep older values
    // too.
    EXPECT_EQ(store->GetString("Gone"), "soon");
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_TRUE(log.lines.empty());
}

// Unlike the test above, no earlier store was closed at this path, so the child creates the file
// itself. Opening it must neither refuse it as foreign nor move it aside.
TEST(SqliteStoreTest, AStoreKilledBeforeItWasEverClosedIsStillOurs) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    // Its first launch is killed: the file never had a checkpoint.
    SetInChildThenKill({path.string(), "i", "Level", "3"});
    LogCollector log;
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_TRUE(log.lines.empty());
}

TEST(SqliteStoreTest, AStoreWhoseMarkIsOnlyInItsWriteAheadLogIsStillOurs) {
    // Stores made before the mark went into the header first, killed before a checkpoint: the
    // files exactly as a killed game leaves them, copied while the writer is still open.
    TempFolder folder;
    const fs::path live = folder / "live.db", killed = folder / "prefs.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
    // Turning automatic checkpoints off keeps the table, the two marks and the row in the log,
    // since SQLite does not fold them back into the main file while this connection is open.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; BEGIN;"
                           "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                           "PRAGMA application_id=1380799316; PRAGMA user_version=1;"
                           "INSERT INTO entries VALUES('Level', 5); COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The copy has to come before sqlite3_close: closing the last connection would fold the log
    // into the main file and delete it, and the case under test would be gone.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::copy_file(live.string() + suffix, killed.string() + suffix);
    sqlite3_close(db);
    ASSERT_GT(fs::file_size(killed.string() + "-wal"), 0u);

    LogCollector log;
    auto store = SqliteStore::Open(killed);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level"), 5);
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_TRUE(log.lines.empty());
}

// Batched and background sets the store has called saved survive a kill as well as plain ones.
TEST(SqliteStoreTest, BatchedAndBackgroundSetsSavedBeforeAKillSurvive) {
    for (const char* mode : {"--batch", "--background"}) {
        SCOPED_TRACE(mode);
        TempFolder folder;
        const fs::path path = folder / "prefs.db";
        // Level is set first and last with other keys between, so a writer that groups its sets
        // must still end with 8, not 7.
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
    // A second connection to the same file sees only what has been committed, which makes it the
    // witness for when the batch lands.
    auto reader = SqliteStore::Open(path);
    ASSERT_TRUE(reader);
    {
        KeyValueStore::Batch outer(*store);
        ASSERT_TRUE(store->SetInt("Level", 2));
        {
            KeyValueStore::Batch inner(*store);
            ASSERT_TRUE(store->SetInt("Coins", 50));
            // The inner commit succeeds but lands nothing yet: the reader below still gets Level 1
            // and no Coins until the outer batch commits.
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

// Builds a sound SQLite database that has another table and none of the store's marks, so being
// readable by SQLite is not enough to be taken for a store.
void MakeForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE photos(id INTEGER); INSERT INTO photos VALUES(1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Makes a file that is still recognisably a store but whose content is damaged. The store is
// closed before the bytes are read, so its rows are in the main file and not in a log.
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
    // 500 values of 100 bytes take at least 50,000 bytes, well over the 12,288 asked for here, so
    // the second page exists and there are pages after it.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Only bytes 4096 to 8191 change, so the first page keeps the header and its marks. The first
    // byte written is the low byte of 4096 * 7 = 28672, which is 0, and 0 is not a valid SQLite
    // tree page type.
    for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
    WriteAll(path, bytes);
}

// One way to fill the store's path before it is opened, shared by the moved-aside and
// left-untouched suites. The name becomes the test's suffix, and isFolder tells the tests not to
// read the path as a file.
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
    // Taken before Open, since the file will have another name afterwards.
    const std::string original = GetParam().isFolder ? "" : ReadAll(path);

    // Declared outside the block so the store outlives the first log collector and can be used and
    // closed further down.
    std::unique_ptr<SqliteStore> store;
    {
        LogCollector log;
        store = SqliteStore::Open(path);
        ASSERT_TRUE(store);
        const fs::path moved = store->movedAsidePath();
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(moved.parent_path(), path.parent_path());
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the name begins with the prefix. What follows it is left open.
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
    // The torn store held key1, so finding it here would mean old content had leaked into the new
    // one.
    EXPECT_FALSE(store->HasKey("key1"));
    ASSERT_TRUE(store->SetInt("Level", 3));
    // Closes the fresh store so that the next open reads it from disk. That open must find a
    // healthy store: the value is there, nothing is moved and nothing is logged.
    store.reset();

    LogCollector log;
    store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level"), 3);
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_TRUE(log.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteBrokenFileTest,
                         ::testing::Values(BrokenFileCase{"TornPages", MakeTornStore, false},
                                           BrokenFileCase{"TornPagesAfterManySaves",
                                                          [](const fs::path& p) {
                                                              MakeTornStore(p);
                                                              std::string bytes = ReadAll(p);
                                                              // Taking 4096 bytes off the end also leaves the file
                                                              // shorter than the page count in its header says.
                                                              bytes.resize(bytes.size() -
                                                                           4096);  // and cut short
                                                              WriteAll(p, bytes);
                                                          },
                                                          false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever else is at the store's path belongs to the player or another program: it is never
// renamed, one line says what is wrong, and the game runs without saving.
class SqliteForeignFileTest : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(SqliteForeignFileTest, IsLeftUntouchedWithOneLineSayingWhatItIs) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    GetParam().make(path);
    const std::string original = GetParam().isFolder ? "" : ReadAll(path);
    const std::string wal = path.string() + "-wal";
    // A companion file that is not ours either. SQLite may drop a log it finds invalid, so the
    // store has to refuse the path without letting that happen.
    WriteAll(wal, "someone else's journal");

    LogCollector log;
    EXPECT_EQ(SqliteStore::Open(path), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find("'" + path.string() + "'"), std::string::npos);
    EXPECT_NE(log.lines[0].text.find("left untouched"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find(GetParam().isFolder ? "a folder" : "not a store of this game"),
              std::string::npos)
        << log.lines[0].text;

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted first. The exact list then rules out
    // a renamed copy, a new index file and any other leftover.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"prefs.db", "prefs.db-wal"}));
    if (GetParam().isFolder) {
        EXPECT_TRUE(fs::is_directory(path));
    } else {
        EXPECT_EQ(ReadAll(path), original);
    }
    EXPECT_EQ(ReadAll(wal), "someone else's journal");
}

// The cases cover plain text longer than one page, six bytes that match just the start of SQLite's
// header, a sound database with another layout, and a folder with a document in it.
INSTANTIATE_TEST_SUITE_P(
    Files, SqliteForeignFileTest,
    ::testing::Values(
        BrokenFileCase{"NotADatabase",
                       [](const fs::path& p) { WriteAll(p, std::string(5000, 'x') + "level 3\n"); },
                       false},
        BrokenFileCase{"ShortGarbage", [](const fs::path& p) { WriteAll(p, "SQLite"); }, false},
        BrokenFileCase{"AnotherProgramsDatabase", MakeForeignDatabase, false},
        BrokenFileCase{"FolderOfDocuments",
                       [](const fs::path& p) {
                           fs::create_directory(p);
                           WriteAll(p / "letter.txt", "dear diary");
                       },
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStoreTest, DevicesAndKernelFilesAreRefusedWithWhatTheyAre) {
    // The kernel reports /proc/version with size 0 although reading it gives text, so size alone
    // must not make it pass for the empty file that counts as a fresh store.
    struct Case {
        const char* path;
        const char* says;
    } cases[] = {
        {"/dev/null", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"/proc/version", "not a store of this game (not a database file)"},
    };
    for (const Case& c : cases) {
        // Systems without such a path, for example those with no /proc, skip the case.
        if (!fs::exists(c.path)) continue;
        // A new collector for each case, so the count of one line is per path and not a running
        // total.
        LogCollector log;
        EXPECT_EQ(SqliteStore::Open(c.path), nullptr) << c.path;
        ASSERT_EQ(log.lines.size(), 1u) << c.path;
        EXPECT_NE(log.lines[0].text.find(c.says), std::string::npos) << log.lines[0].text;
        EXPECT_TRUE(fs::exists(c.path));
    }
    LogCollector log;
    EXPECT_EQ(SqliteStore::Open(""), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("no path given"), std::string::npos) << log.lines[0].text;
}

TEST(SqliteStoreTest, ABrokenStoresJournalNeverReachesTheFreshStore) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    MakeTornStore(path);
    const std::string torn = ReadAll(path);
    const std::string wal = path.string() + "-wal", shm = path.string() + "-shm";
    WriteAll(wal, "stale log of the broken file");
    WriteAll(shm, "stale index of the broken file");

    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    const fs::path moved = store->movedAsidePath();
    ASSERT_FALSE(moved.empty());
    // Equal bytes show that the planted log was not replayed into the broken file before it was
    // moved.
    EXPECT_EQ(ReadAll(moved), torn);
    // SQLite owns the journal of a store of ours: it drops one that is not a valid log when it
    // closes the broken file, and whatever it kept moves with the file.
    for (const std::string& companion : {wal, shm}) {
        // A companion that no longer exists reads as empty and passes too. What may not happen is
        // that the planted text is still there beside the fresh store.
        EXPECT_EQ(ReadAll(companion).find("stale"), std::string::npos) << companion;
    }
    EXPECT_TRUE(store->SetInt("Level", 1));
    store.reset();
    store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level"), 1);
}

TEST(SqliteStoreTest, RepeatedBreakagesKeepEveryMovedFile) {
    TempFolder folder;
    const fs::path path = folder / "prefs.db";
    std::vector<fs::path> moved;
    std::vector<std::string> torn;
    for (int i = 0; i < 3; ++i) {
        // From the second round on, the path holds the fresh store of the round before, closed at
        // the end of the loop body. It is filled again and then torn.
        MakeTornStore(path);
        torn.push_back(ReadAll(path));
        auto store = SqliteStore::Open(path);
        ASSERT_TRUE(store);
        moved.push_back(store->movedAsidePath());
    }
    // Compared after the last round and not inside the loop, so a later move that altered an
    // earlier file would count as well.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadAll(moved[i]), torn[i]) << moved[i];
}

// A file of zero bytes has no header to check and holds nothing to keep, so it is filled in place:
// no move, no log line, and sets work.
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
    // A regular file stands where a parent folder is needed, so neither the folder nor the
    // database can be created, whatever rights the test runs with.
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
    // The first store is closed by now, so the value comes from the file in the newly made
    // folders.
    EXPECT_EQ(SqliteStore::Open(path)->GetInt("Level"), 2);
}

}  // namespace
}  // namespace engine::test
#endif
