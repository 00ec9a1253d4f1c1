#pragma once
// A store that writes off the frame: sets go into memory at once (reads see them at once) and a
// writer thread commits them to the store it wraps, everything waiting in one transaction. Where
// the platform has no threads (the browser) the sets are written through as they come (a batch's
// at its end), so every set is saved when it returns.
//
//   auto store = std::make_unique<engine::BackgroundStore>(engine::SqliteStore::Open(path),
//                                                          std::chrono::seconds(3));
//   store->SetInt("Currency0", 130);                  // true: accepted, waits up to 3 s
//   {
//       engine::KeyValueStore::Batch batch(*store);   // closing it commits now, together with
//       store->SetInt("Level", 4);                    // everything waiting before it
//       store->SetString("LevelList", list);
//   }
//   const uint64_t ticket = store->lastTicket();
//   ...
//   if (store->IsSaved(ticket)) ShowSaved();          // on disk: survives a kill -9 from now on
//   store->WaitSaved(ticket);                         // or block until it is (at quit)
//
// A set is only saved once IsSaved says so: tell the player "saved" from there, never from the
// set's return value. A batch never lands in part: the writer does not commit while one is open.
// A failed commit keeps its values waiting (reads still see them) and is retried a second later
// or at the next commit point; the failure's reason reaches the main thread through
// ReportProblems, as one error line per run of failures, never logged from the writer's thread.
// A key read once is kept in memory, so reads do not wait for a commit in progress after that.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class BackgroundStore : public KeyValueStore {
public:
    // Sets outside a batch wait up to `commitDelay` for a commit point (a batch closing, Flush,
    // WaitSaved) so that a burst of them lands in one transaction; zero commits them at once.
    explicit BackgroundStore(std::unique_ptr<KeyValueStore> store,
                             std::chrono::milliseconds commitDelay = {});
    // Saves everything still waiting, then stops the writer; a last failure is reported.
    ~BackgroundStore() override;
    BackgroundStore(const BackgroundStore&) = delete;
    BackgroundStore& operator=(const BackgroundStore&) = delete;

    // Grows with every accepted set or delete.
    uint64_t lastTicket() const;
    // Every ticket up to this one is saved. Cheap: one atomic load.
    uint64_t savedTicket() const { return saved_.load(std::memory_order_acquire); }
    bool IsSaved(uint64_t ticket) const { return savedTicket() >= ticket; }
    // A commit point: the writer commits everything waiting now; returns at once.
    void Flush();
    // Blocks until `ticket` is saved; false when the wrapped store failed to commit it (reported
    // as by ReportProblems) or when called inside a batch, which cannot land before it closes.
    bool WaitSaved(uint64_t ticket);
    bool WaitSaved() { return WaitSaved(lastTicket()); }

    // Logs, on the calling thread (the main one), what went wrong on the writer's since the last
    // call: one error line when commits start failing, naming the reason and how many changes
    // wait, and one line when a later commit succeeds. False while changes fail to be saved.
    // Cheap when there is nothing to tell, so it may be called every frame.
    bool ReportProblems();

    // What the writer committed, for a caller that reports saved values.
    using Change = std::optional<StoredValue>;  // a value, or a delete (empty)
    struct SavedChanges {
        uint64_t ticket = 0;     // saved up to here
        bool erasedAll = false;  // every key was deleted before `changes`
        std::map<std::string, Change, std::less<>> changes;  // the newest of each key
    };
    // From now on, committed changes are kept until taken.
    void KeepSavedChanges() { keepSaved_ = true; }
    // Moves what was committed since the last call into `out`; false (and `out` untouched) when
    // nothing was. Allocates nothing when there is nothing to take.
    bool TakeSaved(SavedChanges& out);

    std::string Describe() const override;  // the wrapped store's, "in the background"

protected:
    bool Write(std::string_view key, const StoredValue& value) override;
    std::optional<StoredValue> Read(std::string_view key) const override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;
    bool BeginGroup() override;
    bool CommitGroup() override;
    void AbandonGroup() override;

private:
    using Clock = std::chrono::steady_clock;
    bool Accept(std::string_view key, Change change);
    // After a change: wake the writer, or write through where there are no threads.
    bool Changed(std::unique_lock<std::mutex>& lock, bool wasEmpty);
    bool HasWaiting() const { return !waiting_.empty() || eraseAllWaiting_; }
    void Run();
    // Commits what is waiting; called with the lock held, releases it while writing.
    bool CommitWaiting(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<KeyValueStore> store_;
    const std::chrono::milliseconds commitDelay_;
    mutable std::mutex mutex_;       // everything below that is not atomic
    mutable std::mutex storeMutex_;  // the wrapped store: the writer, and reads that miss
    std::condition_variable wake_, committed_;
    // Every key set, deleted or read since opening: what reads answer from.
    mutable std::map<std::string, Change, std::less<>> known_;
    std::map<std::string, Change, std::less<>> waiting_;  // not yet handed to the writer
    bool eraseAllWaiting_ = false;
    bool everythingErased_ = false;  // keys not in known_ read as absent
    Clock::time_point dueAt_{};      // when the writer commits what is waiting at the latest
    bool commitNow_ = false;
    bool groupOpen_ = false;  // a batch is open: the writer holds back
    bool stopping_ = false;
    uint64_t ticket_ = 0;
    std::atomic<uint64_t> saved_{0};
    // The run of failures being told: its first reason, how many, whether the main thread has
    // been told yet, and whether it ended (told as one line once).
    std::string failure_;
    int failures_ = 0;
    bool failureTold_ = false;
    bool recovered_ = false;
    std::atomic<bool> somethingToTell_{false};
    std::atomic<bool> failing_{false};  // the last commit failed
    bool keepSaved_ = false;
    SavedChanges savedChanges_;
    std::atomic<bool> savedWaiting_{false};
    std::thread writer_;
};

}  // namespace engine
