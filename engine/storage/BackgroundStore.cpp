#include "engine/storage/BackgroundStore.h"

#include <chrono>

namespace engine {

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

BackgroundStore::BackgroundStore(std::unique_ptr<KeyValueStore> store) : store_(std::move(store)) {
    if (kThreads) writer_ = std::thread([this] { Run(); });
}

BackgroundStore::~BackgroundStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

uint64_t BackgroundStore::lastTicket() const {
    std::lock_guard lock(mutex_);
    return ticket_;
}

bool BackgroundStore::IsSaved(uint64_t ticket) const {
    std::lock_guard lock(mutex_);
    return savedTicket_ >= ticket;
}

bool BackgroundStore::WaitSaved(uint64_t ticket) {
    std::unique_lock lock(mutex_);
    if (!kThreads) return savedTicket_ >= ticket;
    const uint64_t failedBefore = failedTicket_;
    retryAsked_ = true;
    wake_.notify_all();
    saved_.wait(lock, [&] { return savedTicket_ >= ticket || failedTicket_ != failedBefore; });
    return savedTicket_ >= ticket;
}

std::string BackgroundStore::Describe() const {
    return store_->Describe() + " in the background";
}

bool BackgroundStore::Accept(std::string_view key, Change change) {
    std::unique_lock lock(mutex_);
    auto known = known_.find(key);
    if (known == known_.end()) known = known_.emplace(std::string(key), Change{}).first;
    known->second = change;
    waiting_.insert_or_assign(std::string(key), std::move(change));
    ++ticket_;
    if (!kThreads) return CommitWaiting(lock);
    lock.unlock();
    wake_.notify_all();
    return true;
}

bool BackgroundStore::Write(std::string_view key, const StoredValue& value) {
    return Accept(key, value);
}

bool BackgroundStore::Erase(std::string_view key) {
    return Accept(key, std::nullopt);
}

bool BackgroundStore::EraseAll() {
    std::unique_lock lock(mutex_);
    known_.clear();
    waiting_.clear();
    eraseAllWaiting_ = true;
    everythingErased_ = true;
    ++ticket_;
    if (!kThreads) return CommitWaiting(lock);
    lock.unlock();
    wake_.notify_all();
    return true;
}

std::optional<StoredValue> BackgroundStore::Read(std::string_view key) const {
    {
        std::lock_guard lock(mutex_);
        auto known = known_.find(key);
        if (known != known_.end()) return known->second;
        if (everythingErased_) return std::nullopt;
    }
    std::lock_guard io(storeMutex_);
    return store_->Get(key);
}

bool BackgroundStore::CommitWaiting(std::unique_lock<std::mutex>& lock) {
    auto changes = std::move(waiting_);
    waiting_.clear();
    const bool eraseAll = eraseAllWaiting_;
    eraseAllWaiting_ = false;
    const uint64_t ticket = ticket_;
    lock.unlock();
    bool ok;
    {
        std::lock_guard io(storeMutex_);
        Batch batch(*store_);
        ok = !eraseAll || store_->DeleteAll();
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
    }
    lock.lock();
    if (ok) {
        savedTicket_ = ticket;
    } else {
        // Back in line behind anything newer for the same keys, for the next attempt.
        for (auto& [key, change] : changes) waiting_.emplace(key, std::move(change));
        eraseAllWaiting_ = eraseAllWaiting_ || eraseAll;
        failedTicket_ = ticket;
    }
    saved_.notify_all();
    return ok;
}

void BackgroundStore::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !waiting_.empty() || eraseAllWaiting_; });
        if (waiting_.empty() && !eraseAllWaiting_) return;  // stopping, everything saved
        if (CommitWaiting(lock)) continue;
        if (stopping_) return;  // the store keeps failing (it logged why): give up at exit
        const uint64_t failed = ticket_;
        wake_.wait_for(lock, std::chrono::seconds(1),
                       [&] { return stopping_ || ticket_ != failed || retryAsked_; });
        retryAsked_ = false;
    }
}

}  // namespace engine
