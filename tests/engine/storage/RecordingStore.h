#pragma once
// A memory store that records its commits and can be made to fail or to hold a commit midway,
// for testing what wraps a store.
//
//   RecordingStore inner;
//   inner.SetFailing("disk full");         // every change fails, reported as a store would
//   inner.gate.Close();                    // the next commit stops inside until Open()

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/storage/MemoryStore.h"
#include "engine/storage/StoreErrors.h"

namespace engine::test {

// Holds whoever passes while closed; tells when someone is held.
class Gate {
public:
    void Close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    void Pass() {
        std::unique_lock lock(mutex_);
        ++held_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
        --held_;
    }
    void WaitUntilSomeoneIsHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return held_ > 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int held_ = 0;
};

class RecordingStore : public MemoryStore {
public:
    // The keys of each commit, in order; a change outside any batch counts as its own commit.
    std::vector<std::vector<std::string>> Commits() const {
        std::lock_guard lock(mutex_);
        return commits_;
    }
    // Not empty: every change fails with this reason; empty: they work again.
    void SetFailing(std::string reason) {
        std::lock_guard lock(mutex_);
        failing_ = std::move(reason);
    }
    Gate gate;  // passed by every commit before it lands

protected:
    bool Write(std::string_view key, const StoredValue& value) override {
        return Change(key) && MemoryStore::Write(key, value);
    }
    bool Erase(std::string_view key) override { return Change(key) && MemoryStore::Erase(key); }
    bool EraseAll() override { return Change("*") && MemoryStore::EraseAll(); }
    bool BeginGroup() override {
        grouped_ = true;
        group_.clear();
        return true;
    }
    bool CommitGroup() override {
        grouped_ = false;
        gate.Pass();
        std::lock_guard lock(mutex_);
        commits_.push_back(group_);
        return true;
    }
    void AbandonGroup() override { grouped_ = false; }

private:
    bool Change(std::string_view key) {
        std::string failing;
        {
            std::lock_guard lock(mutex_);
            failing = failing_;
        }
        if (!failing.empty()) {
            ReportStoreError("Store memory: could not write key '" + std::string(key) +
                             "': " + failing);
            return false;
        }
        if (grouped_) {
            group_.emplace_back(key);
        } else {
            gate.Pass();
            std::lock_guard lock(mutex_);
            commits_.push_back({std::string(key)});
        }
        return true;
    }

    mutable std::mutex mutex_;
    std::vector<std::vector<std::string>> commits_;
    std::string failing_;
    std::vector<std::string> group_;
    bool grouped_ = false;
};

}  // namespace engine::test
