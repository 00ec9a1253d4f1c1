#pragma once
// A store that writes off the frame: sets go into memory at once (reads see them at once) and a
// writer thread commits them to the store it wraps, everything waiting in one batch. Where the
// platform has no threads (the browser) the sets are written through as they come, in which case
// every set is saved when it returns.
//
//   auto store = std::make_unique<engine::BackgroundStore>(engine::SqliteStore::Open(path));
//   store->SetInt("Level", 4);                        // true: accepted, not yet on disk
//   const uint64_t ticket = store->lastTicket();
//   ...
//   if (store->IsSaved(ticket)) ShowSaved();          // on disk: survives a kill -9 from now on
//   store->WaitSaved(ticket);                         // or block until it is (at quit)
//
// A set is only saved once IsSaved says so: tell the player "saved" from there, never from the
// set's return value. A failed commit is logged by the wrapped store and retried with the next
// wake (new sets, WaitSaved, or a second later); values are never lost from memory meanwhile.
// Reads of keys not set since opening wait for a commit in progress (keep such reads to start-up).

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
    explicit BackgroundStore(std::unique_ptr<KeyValueStore> store);
    // Saves everything still waiting, then stops the writer.
    ~BackgroundStore() override;
    BackgroundStore(const BackgroundStore&) = delete;
    BackgroundStore& operator=(const BackgroundStore&) = delete;

    // Grows with every accepted set or delete.
    uint64_t lastTicket() const;
    bool IsSaved(uint64_t ticket) const;
    // Blocks until `ticket` is saved; false when the wrapped store failed to commit it (logged).
    bool WaitSaved(uint64_t ticket);
    bool WaitSaved() { return WaitSaved(lastTicket()); }

    std::string Describe() const override;  // the wrapped store's, "in the background"

protected:
    bool Write(std::string_view key, const StoredValue& value) override;
    std::optional<StoredValue> Read(std::string_view key) const override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;

private:
    // A waiting change: a value, or a delete (empty).
    using Change = std::optional<StoredValue>;
    bool Accept(std::string_view key, Change change);
    void Run();
    // Commits what is waiting; called with the lock held, releases it while writing.
    bool CommitWaiting(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<KeyValueStore> store_;
    mutable std::mutex mutex_;       // everything below
    mutable std::mutex storeMutex_;  // the wrapped store: the writer, and reads that miss
    std::condition_variable wake_, saved_;
    std::map<std::string, Change, std::less<>> known_;    // every key set or deleted since opening
    std::map<std::string, Change, std::less<>> waiting_;  // not yet handed to the writer
    bool eraseAllWaiting_ = false;
    bool everythingErased_ = false;  // keys not in known_ read as absent
    uint64_t ticket_ = 0, savedTicket_ = 0, failedTicket_ = 0;
    bool stopping_ = false;
    bool retryAsked_ = false;  // WaitSaved after a failure: try again now
    std::thread writer_;
};

}  // namespace engine
