/*
 * Records each change in two maps under one mutex: one answers reads, the other queues what still
 * has to be committed. Accepting a change raises a ticket and sets a deadline; the writer loop, or
 * the calling thread where there are no threads, then moves the whole queue out and writes it to
 * the wrapped store in one batch. Success publishes the ticket reached, and failure puts the
 * changes back in the queue. Outcomes travel back through shared fields that the caller polls,
 * with atomic flags keeping the idle polls free of locking. The state mutex and the wrapped
 * store's mutex are never held together.
 */
#include "engine/storage/BackgroundStore.h"

#include "engine/core/Log.h"
#include "engine/storage/StoreErrors.h"

namespace engine {

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
// A failing store (disk full, file locked) is tried again this often, or at a commit point.
constexpr std::chrono::seconds kRetryAfter(1);

std::string Changes(size_t count) {
    return std::to_string(count) + (count == 1 ? " change" : " changes");
}
}  // namespace

BackgroundStore::BackgroundStore(std::unique_ptr<KeyValueStore> store,
                                 std::chrono::milliseconds commitDelay)
    : store_(std::move(store)), commitDelay_(commitDelay) {
    // Started in the body, once every member that Run touches has been initialised.
    if (kThreads) writer_ = std::thread([this] { Run(); });
}

BackgroundStore::~BackgroundStore() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    if (kThreads) {
        lock.unlock();
        wake_.notify_all();
        // Run makes one last commit attempt after seeing stopping_, so whatever is still queued
        // after the join is lost.
        writer_.join();
        lock.lock();
    } else if (HasWaiting()) {
        CommitWaiting(lock);
    }
    const size_t lost = waiting_.size() + (eraseAllWaiting_ ? 1 : 0);
    const std::string why = failure_;
    // ReportProblems locks mutex_ itself, and a std::mutex cannot be locked twice by one thread.
    lock.unlock();
    ReportProblems();
    if (lost > 0) {
        Log::Error("Store " + Describe() + ": " + Changes(lost) +
                   " could not be saved before closing (" + why + ")");
    }
}

uint64_t BackgroundStore::lastTicket() const {
    std::lock_guard lock(mutex_);
    return ticket_;
}

void BackgroundStore::Flush() {
    std::unique_lock lock(mutex_);
    if (!HasWaiting()) return;
    commitNow_ = true;
    if (!kThreads) {
        // With a batch open nothing is written here; CommitGroup commits the queue when the batch
        // closes.
        if (!groupOpen_) CommitWaiting(lock);
        return;
    }
    lock.unlock();
    wake_.notify_all();
}

bool BackgroundStore::WaitSaved(uint64_t ticket) {
    std::unique_lock lock(mutex_);
    if (saved_.load() >= ticket) return true;
    if (groupOpen_) {
        lock.unlock();
        Log::Error("Store " + Describe() +
                   ": asked to wait for a save inside a batch, which saves only once it closes");
        return false;
    }
    if (!kThreads) {
        if (HasWaiting()) CommitWaiting(lock);
    } else {
        const int failedBefore = failures_;
        // The queue may be empty while the ticket is still in a commit under way; then there is
        // only that commit's result to wait for.
        commitNow_ = HasWaiting();
        wake_.notify_all();
        // A new failure also ends the wait, so a store that keeps failing cannot block the caller
        // for good: with failures_ at 2, the next failed attempt makes it 3 and the wait returns.
        committed_.wait(lock, [&] { return saved_.load() >= ticket || failures_ > failedBefore; });
    }
    const bool saved = saved_.load() >= ticket;
    lock.unlock();
    ReportProblems();
    return saved;
}

bool BackgroundStore::ReportProblems() {
    if (!somethingToTell_.load(std::memory_order_acquire)) return !failing_.load();
    std::string error, info;
    {
        std::lock_guard lock(mutex_);
        somethingToTell_ = false;
        if (failures_ > 0 && !failureTold_) {
            const size_t count = waiting_.size() + (eraseAllWaiting_ ? 1 : 0);
            error = "Store " + Describe() + ": could not save " + Changes(count) + " (" + failure_ +
                    "); they are kept in memory and tried again";
            // Stays set until the run of failures ends, so repeated retries give one error line.
            failureTold_ = true;
        }
        if (recovered_) {
            info = "Store " + Describe() + ": saved again after " + std::to_string(failures_) +
                   (failures_ == 1 ? " failed attempt" : " failed attempts");
            failures_ = 0;
            failureTold_ = false;
            recovered_ = false;
            failure_.clear();
        }
    }
    // Logged after the lock is released, so the writer is not held up by logging.
    if (!error.empty()) Log::Error(error);
    if (!info.empty()) Log::Info(info);
    return !failing_.load();
}

bool BackgroundStore::TakeSaved(SavedChanges& out) {
    if (!savedWaiting_.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(mutex_);
    savedWaiting_ = false;
    out = std::move(savedChanges_);
    // Moving leaves the plain ticket and erasedAll members as they were; the reset keeps them out
    // of the next take.
    savedChanges_ = {};
    return true;
}

std::string BackgroundStore::Describe() const {
    return store_->Describe() + " in the background";
}

// Stores the change for reads and queues it for the writer. A key already queued has its change
// replaced, so only the newest value of each key is written.
bool BackgroundStore::Accept(std::string_view key, Change change) {
    std::unique_lock lock(mutex_);
    // Looked up first: a key set again (every frame's counter) allocates no new node.
    auto known = known_.find(key);
    if (known == known_.end())
        known_.emplace(std::string(key), change);
    else
        known->second = change;
    const bool wasEmpty = !HasWaiting();
    auto waiting = waiting_.find(key);
    if (waiting == waiting_.end())
        waiting_.emplace(std::string(key), std::move(change));
    else
        waiting->second = std::move(change);
    // Only the first queued change sets the deadline, so steady sets cannot keep pushing it back:
    // with a 3 s delay, sets at 0 s and 2 s are both due at 3 s.
    if (wasEmpty) dueAt_ = Clock::now() + commitDelay_;
    ++ticket_;
    return Changed(lock, wasEmpty);
}

// Takes the caller's lock because CommitWaiting has to release it while writing.
bool BackgroundStore::Changed(std::unique_lock<std::mutex>& lock, bool wasEmpty) {
    if (groupOpen_) return true;  // the batch's end commits it
    if (!kThreads) return CommitWaiting(lock);
    // The writer sleeps until the first waiting change is due; later ones join it.
    if (!wasEmpty && commitDelay_.count() > 0) return true;
    lock.unlock();
    wake_.notify_all();
    return true;
}

bool BackgroundStore::Write(std::string_view key, const StoredValue& value) {
    return Accept(key, value);
}

bool BackgroundStore::Erase(std::string_view key) {
    // The empty value stays in known_, so reads see the key as absent before the delete reaches
    // the wrapped store.
    return Accept(key, std::nullopt);
}

bool BackgroundStore::EraseAll() {
    std::unique_lock lock(mutex_);
    const bool wasEmpty = !HasWaiting();
    known_.clear();
    // Sets queued before the delete-all would be wiped by it anyway, so what remains in waiting_
    // is always newer than the pending delete-all.
    waiting_.clear();
    eraseAllWaiting_ = true;
    // Never reset: from here on a key missing from known_ is absent, even while the wrapped store
    // still holds its old value.
    everythingErased_ = true;
    if (wasEmpty) dueAt_ = Clock::now() + commitDelay_;
    ++ticket_;
    return Changed(lock, wasEmpty);
}

bool BackgroundStore::BeginGroup() {
    std::lock_guard lock(mutex_);
    groupOpen_ = true;
    return true;
}

bool BackgroundStore::CommitGroup() {
    std::unique_lock lock(mutex_);
    groupOpen_ = false;
    if (!HasWaiting()) return true;
    // Overrides the deadline, so a closed batch does not wait out the commit delay.
    commitNow_ = true;
    if (!kThreads) return CommitWaiting(lock);
    lock.unlock();
    wake_.notify_all();
    return true;
}

void BackgroundStore::AbandonGroup() {
    // Nothing accepted is dropped: sets here only fail before they are accepted.
    CommitGroup();
}

std::optional<StoredValue> BackgroundStore::Read(std::string_view key) const {
    {
        std::lock_guard lock(mutex_);
        auto known = known_.find(key);
        if (known != known_.end()) return known->second;
        if (everythingErased_) return std::nullopt;
    }
    std::optional<StoredValue> value;
    {
        // Taken without mutex_, so sets go on while the store is read; a miss does wait for a
        // commit in progress.
        std::lock_guard io(storeMutex_);
        value = store_->Get(key);
    }
    // Every change passes through here, so what the wrapped store said stays true.
    std::lock_guard lock(mutex_);
    // emplace keeps an entry that a set added while mutex_ was free, so the newer value is the one
    // returned.
    return known_.emplace(std::string(key), std::move(value)).first->second;
}

// Takes the queue as a snapshot, writes it with mutex_ released, then locks again to record the
// result. Changes accepted meanwhile gather in the emptied queue for the next commit.
bool BackgroundStore::CommitWaiting(std::unique_lock<std::mutex>& lock) {
    auto changes = std::move(waiting_);
    waiting_.clear();
    const bool eraseAll = eraseAllWaiting_;
    eraseAllWaiting_ = false;
    commitNow_ = false;
    // Marks what this snapshot covers: if it is 8 and another set makes ticket_ 9 during the
    // write, success reports only 8 as saved.
    const uint64_t ticket = ticket_;
    lock.unlock();
    bool ok;
    std::string why;
    {
        std::lock_guard io(storeMutex_);
        // The wrapped store's error lines are the main thread's to log (ReportProblems).
        StoreErrorCapture capture;
        Batch batch(*store_);
        // The delete-all goes first because the queued changes were made after it.
        ok = batch.ok() && (!eraseAll || store_->DeleteAll());
        for (const auto& [key, change] : changes) {
            if (!ok) break;
            if (change) {
                switch (TypeOf(*change)) {
                    case StoredType::Int:
                        ok = store_->SetInt(key, std::get<int32_t>(*change));
                        break;
                    case StoredType::Float:
                        ok = store_->SetFloat(key, std::get<float>(*change));
                        break;
                    case StoredType::String:
                        ok = store_->SetString(key, std::get<std::string>(*change));
                        break;
                }
            } else {
                ok = store_->DeleteKey(key);
            }
        }
        ok = batch.Commit() && ok;
        why = capture.text();
    }
    lock.lock();
    if (ok) {
        saved_.store(ticket, std::memory_order_release);
        if (keepSaved_) {
            // Values committed earlier but not yet taken are gone from the store too, so they are
            // dropped and erasedAll tells the taker.
            if (eraseAll) savedChanges_.changes.clear();
            savedChanges_.erasedAll = savedChanges_.erasedAll || eraseAll;
            for (auto& [key, change] : changes)
                savedChanges_.changes.insert_or_assign(key, std::move(change));
            savedChanges_.ticket = ticket;
            savedWaiting_ = true;
        }
        failing_ = false;
        if (failures_ > 0) {
            recovered_ = true;
            somethingToTell_ = true;
        }
    } else {
        // Back in line behind anything newer for the same keys, unless a newer delete-all has
        // made them moot.
        if (!eraseAllWaiting_) {
            // emplace leaves a key alone if a newer change for it was queued during the write.
            for (auto& [key, change] : changes) waiting_.emplace(key, std::move(change));
            eraseAllWaiting_ = eraseAll;
        }
        // Only the first reason in a run of failures is kept; later ones just raise the count.
        if (failures_++ == 0) failure_ = why.empty() ? "the store refused them" : why;
        recovered_ = false;
        failing_ = true;
        somethingToTell_ = true;
    }
    // Sent on failure too, since WaitSaved also wakes on a raised failures_.
    committed_.notify_all();
    return ok;
}

// Holds mutex_ except while waiting or inside CommitWaiting. Once stopping_ is set, the inner loop
// is skipped, so the rest is committed without regard to deadlines.
void BackgroundStore::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Until there is something to commit and a reason to commit it now.
        while (!stopping_) {
            if (!HasWaiting() || groupOpen_) {
                // No timeout is needed: a first change, a closing batch or the destructor notifies
                // wake_.
                wake_.wait(lock);
                continue;
            }
            if (commitNow_ || Clock::now() >= dueAt_) break;
            // Wakes early for a commit point; the loop then checks every condition again, which
            // also covers spurious wakeups.
            wake_.wait_until(lock, dueAt_);
        }
        if (!HasWaiting()) return;  // stopping, everything saved
        if (CommitWaiting(lock)) continue;
        if (stopping_) return;  // the store keeps failing: the destructor tells what is lost
        // Replaces the passed deadline, which would otherwise make the loop retry at once without
        // pause.
        dueAt_ = Clock::now() + kRetryAfter;
    }
}

}  // namespace engine
