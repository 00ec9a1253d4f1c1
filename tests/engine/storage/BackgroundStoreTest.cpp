// The background writer over the memory store: what reads see at once, what the wrapped store
// holds once a set is saved, and deletes in between; then, over a store that records, fails or
// holds its commits: what lands together, in which order, when a ticket counts as saved, and how
// a failure on the writer's thread reaches the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/storage/BackgroundStore.h"
#include "engine/storage/MemoryStore.h"
#include "tests/engine/storage/RecordingStore.h"
#include "tests/engine/storage/StorageTestSupport.h"
#ifndef __EMSCRIPTEN__
#include "engine/storage/SqliteStore.h"
#endif

namespace engine::test {
namespace {

struct Wrapped {
    MemoryStore* inner = nullptr;
    std::unique_ptr<BackgroundStore> store;
    Wrapped() {
        auto memory = std::make_unique<MemoryStore>();
        inner = memory.get();
        memory->SetInt("Old", 5);
        memory->SetString("Keep", "yes");
        store = std::make_unique<BackgroundStore>(std::move(memory));
    }
};

TEST(BackgroundStoreTest, SetsReadAtOnceAndReachTheWrappedStoreWhenSaved) {
    Wrapped w;
    EXPECT_EQ(w.store->GetInt("Old"), 5);  // from the wrapped store
    ASSERT_TRUE(w.store->SetInt("Level", 3));
    ASSERT_TRUE(w.store->SetFloat("Volume", 0.5f));
    ASSERT_TRUE(w.store->SetString("Name", "ring"));
    ASSERT_TRUE(w.store->SetInt("Level", 4));
    EXPECT_EQ(w.store->GetInt("Level"), 4);
    EXPECT_EQ(w.store->GetString("Name"), "ring");
    const uint64_t ticket = w.store->lastTicket();
    EXPECT_EQ(ticket, 4u);
    ASSERT_TRUE(w.store->WaitSaved(ticket));
    EXPECT_TRUE(w.store->IsSaved(ticket));
    EXPECT_FALSE(w.store->IsSaved(ticket + 1));
    EXPECT_EQ(w.inner->GetInt("Level"), 4);
    EXPECT_EQ(w.inner->GetFloat("Volume"), 0.5f);
    EXPECT_EQ(w.inner->GetString("Name"), "ring");
}

TEST(BackgroundStoreTest, DeletesHideValuesAtOnceAndReachTheWrappedStore) {
    Wrapped w;
    ASSERT_TRUE(w.store->DeleteKey("Old"));
    EXPECT_FALSE(w.store->HasKey("Old"));
    EXPECT_EQ(w.store->GetString("Keep"), "yes");
    ASSERT_TRUE(w.store->WaitSaved());
    EXPECT_FALSE(w.inner->HasKey("Old"));

    ASSERT_TRUE(w.store->DeleteAll());
    ASSERT_TRUE(w.store->SetInt("After", 1));
    EXPECT_FALSE(w.store->HasKey("Keep"));  // not read through to the wrapped store any more
    EXPECT_EQ(w.store->GetInt("After"), 1);
    ASSERT_TRUE(w.store->WaitSaved());
    EXPECT_FALSE(w.inner->HasKey("Keep"));
    EXPECT_EQ(w.inner->GetInt("After"), 1);
}

#ifndef __EMSCRIPTEN__
// Long enough that a set outside a batch never commits by itself during a test.
constexpr std::chrono::hours kNeverByItself(1);

using Keys = std::vector<std::vector<std::string>>;

struct Recorded {
    RecordingStore* inner = nullptr;
    std::unique_ptr<BackgroundStore> store;
    explicit Recorded(std::chrono::milliseconds commitDelay = {}) {
        auto recording = std::make_unique<RecordingStore>();
        inner = recording.get();
        store = std::make_unique<BackgroundStore>(std::move(recording), commitDelay);
    }
};

TEST(BackgroundStoreTest, ABatchLandsInOneCommitWithEverythingWaitingBeforeIt) {
    Recorded r(kNeverByItself);
    // A level end: the coins of the reward, a switch flipped, then the level and its order.
    for (int coins = 10; coins <= 100; coins += 10)
        ASSERT_TRUE(r.store->SetInt("Currency0", coins));
    ASSERT_TRUE(r.store->SetInt("SoundFxState", 0));
    const uint64_t beforeBatch = r.store->lastTicket();
    EXPECT_FALSE(r.store->IsSaved(beforeBatch));
    {
        KeyValueStore::Batch batch(*r.store);
        ASSERT_TRUE(r.store->SetInt("Level", 4));
        ASSERT_TRUE(r.store->SetString("LevelList", "{\"levels\":[2,0,1]}"));
        // Inside the batch nothing can land: waiting for it would never end.
        EXPECT_FALSE(r.store->WaitSaved());
        EXPECT_TRUE(batch.Commit());
    }
    ASSERT_TRUE(r.store->WaitSaved());
    EXPECT_EQ(r.inner->Commits(), (Keys{{"Currency0", "Level", "LevelList", "SoundFxState"}}));
    EXPECT_EQ(r.inner->GetInt("Currency0"), 100);
    EXPECT_EQ(r.inner->GetString("LevelList"), "{\"levels\":[2,0,1]}");
}

TEST(BackgroundStoreTest, ReadsSeeTheNewestValueWhileACommitIsHeldMidway) {
    Recorded r;
    EXPECT_EQ(r.store->GetInt("Level", -1), -1);  // read once: known absent from now on
    r.inner->gate.Close();
    ASSERT_TRUE(r.store->SetInt("Level", 1));
    r.inner->gate.WaitUntilSomeoneIsHeld();  // the writer is inside the commit of Level 1
    const uint64_t first = r.store->lastTicket();
    ASSERT_TRUE(r.store->SetInt("Level", 2));
    ASSERT_TRUE(r.store->SetString("Name", "ring"));
    ASSERT_TRUE(r.store->DeleteKey("Name"));
    // Answered from memory while the wrapped store is busy: the reads do not wait for it.
    EXPECT_EQ(r.store->GetInt("Level"), 2);
    EXPECT_FALSE(r.store->HasKey("Name"));
    EXPECT_FALSE(r.store->IsSaved(first));
    r.inner->gate.Open();
    ASSERT_TRUE(r.store->WaitSaved(first));
    ASSERT_TRUE(r.store->WaitSaved());
    // In the order they were made: the newer Level after the older, never under it.
    const Keys commits = r.inner->Commits();
    ASSERT_FALSE(commits.empty());
    EXPECT_EQ(commits.front(), (std::vector<std::string>{"Level"}));
    EXPECT_EQ(r.inner->GetInt("Level"), 2);
    EXPECT_FALSE(r.inner->HasKey("Name"));
}

TEST(BackgroundStoreTest, TicketsCountAsSavedOnlyOnceTheirCommitLanded) {
    Recorded r;
    r.store->KeepSavedChanges();
    BackgroundStore::SavedChanges saved;
    EXPECT_FALSE(r.store->TakeSaved(saved));
    r.inner->gate.Close();
    ASSERT_TRUE(r.store->SetInt("Level", 3));
    const uint64_t ticket = r.store->lastTicket();
    r.inner->gate.WaitUntilSomeoneIsHeld();
    // Handed to the writer is not saved: a kill now would lose it.
    EXPECT_FALSE(r.store->IsSaved(ticket));
    EXPECT_FALSE(r.store->TakeSaved(saved));
    r.inner->gate.Open();
    ASSERT_TRUE(r.store->WaitSaved(ticket));
    EXPECT_GE(r.store->savedTicket(), ticket);
    ASSERT_TRUE(r.store->TakeSaved(saved));
    EXPECT_EQ(saved.ticket, ticket);
    ASSERT_EQ(saved.changes.count("Level"), 1u);
    EXPECT_EQ(saved.changes.at("Level"), StoredValue(std::in_place_index<0>, 3));
    EXPECT_FALSE(r.store->TakeSaved(saved));  // taken once
}

TEST(BackgroundStoreTest, AWriterFailureIsToldOnceOnTheMainThreadAndTheValuesAreKept) {
    LogCollector log;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> loggedFrom;
    ScopedLogSink threads(
        [&](LogLevel, std::string_view) { loggedFrom.push_back(std::this_thread::get_id()); });
    Recorded r;
    r.inner->SetFailing("database or disk is full");
    ASSERT_TRUE(r.store->SetInt("Currency0", 40));
    EXPECT_FALSE(r.store->WaitSaved());
    ASSERT_TRUE(r.store->SetInt("Level", 5));
    EXPECT_FALSE(r.store->WaitSaved());  // tried again, failed again: no second line
    EXPECT_FALSE(r.store->ReportProblems());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find("could not save 1 change"), std::string::npos)
        << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("database or disk is full"), std::string::npos)
        << log.lines[0].text;
    EXPECT_EQ(r.store->GetInt("Currency0"), 40);  // still what the game reads
    EXPECT_EQ(r.store->GetInt("Level"), 5);

    r.inner->SetFailing("");
    ASSERT_TRUE(r.store->WaitSaved());
    EXPECT_TRUE(r.store->ReportProblems());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].text.find("saved again"), std::string::npos) << log.lines[1].text;
    EXPECT_EQ(r.inner->GetInt("Currency0"), 40);
    EXPECT_EQ(r.inner->GetInt("Level"), 5);
    for (std::thread::id id : loggedFrom) EXPECT_EQ(id, mainThread);
}

TEST(BackgroundStoreTest, ANewerValueSetDuringAFailureIsNotOverwrittenByTheRetry) {
    Recorded r;
    r.inner->SetFailing("locked");
    ASSERT_TRUE(r.store->SetInt("Level", 1));
    EXPECT_FALSE(r.store->WaitSaved());
    ASSERT_TRUE(r.store->SetInt("Level", 2));
    r.inner->SetFailing("");
    ASSERT_TRUE(r.store->WaitSaved());
    EXPECT_EQ(r.inner->GetInt("Level"), 2);
    r.store->ReportProblems();
}

TEST(BackgroundStoreTest, ClosingTellsWhatCouldNotBeSaved) {
    LogCollector log;
    {
        Recorded r(kNeverByItself);
        r.inner->SetFailing("disk I/O error");
        ASSERT_TRUE(r.store->SetInt("Level", 7));
        ASSERT_TRUE(r.store->SetInt("Currency0", 70));
    }
    ASSERT_EQ(log.lines.size(), 2u);  // the failure, then what it cost
    EXPECT_NE(log.lines[0].text.find("disk I/O error"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[1].text.find("2 changes could not be saved before closing"),
              std::string::npos)
        << log.lines[1].text;
}

TEST(BackgroundStoreTest, ClosingCommitsSetsStillWaitingForTheirDelay) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    {
        BackgroundStore store(SqliteStore::Open(path), kNeverByItself);
        ASSERT_TRUE(store.SetInt("Currency0", 130));
        ASSERT_TRUE(store.SetInt("MusicState", 0));
        EXPECT_FALSE(store.IsSaved(store.lastTicket()));
    }
    auto reopened = SqliteStore::Open(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Currency0"), 130);
    EXPECT_EQ(reopened->GetInt("MusicState", 1), 0);
}

TEST(BackgroundStoreTest, FlushCommitsWhatWaitsForItsDelay) {
    Recorded r(kNeverByItself);
    ASSERT_TRUE(r.store->SetInt("VibrationState", 0));
    r.store->Flush();
    // Flush does not wait; WaitSaved of an already flushed ticket only waits for the writer.
    ASSERT_TRUE(r.store->WaitSaved());
    EXPECT_EQ(r.inner->Commits(), (Keys{{"VibrationState"}}));
}

TEST(BackgroundStoreTest, ClosingSavesWhatIsStillWaiting) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    {
        BackgroundStore store(SqliteStore::Open(path));
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(store.SetInt("Counter", i));
        ASSERT_TRUE(store.SetString("Last", "set"));
        // A read of another type is the caller's default, as with any store.
        EXPECT_EQ(store.GetString("Counter", "none"), "none");
    }
    auto reopened = SqliteStore::Open(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Counter"), 99);
    EXPECT_EQ(reopened->GetString("Last"), "set");
}
#endif

}  // namespace
}  // namespace engine::test
