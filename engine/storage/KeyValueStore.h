#pragma once
// The persistent key-value store: 32-bit integers, floats and strings by key.
//
//   std::unique_ptr<engine::KeyValueStore> store = engine::OpenDefaultStore();
//   store->SetInt("Level", 3);                 // durable when it returns true
//   int level = store->GetInt("Level", 0);     // 0 when absent
//
// Every set is written through at once (a BackgroundStore only accepts it: see there). Several sets
// that belong together go in one batch: they land together (all or none after a crash) at the cost
// of one commit:
//
//   {
//       engine::KeyValueStore::Batch batch(*store);
//       store->SetInt("Level", 4);
//       store->SetInt("Coins", 120);
//       if (!batch.Commit()) ...                // durable when true; a dropped batch commits too
//   }
//
// To write off the frame, wrap the store in a BackgroundStore (BackgroundStore.h).
// A key holds one value of one type; a set of another type replaces it. A typed get of a key that
// holds another type returns the caller's default and logs a warning naming the key and both types:
// no silent conversion, so an int read as a string never turns into "3" by accident. Failures are
// logged where they happen and reported by the return value; nothing throws.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class StoredType { Int, Float, String };

// Names used in log lines: "int", "float", "string".
const char* StoredTypeName(StoredType type);

using StoredValue = std::variant<int32_t, float, std::string>;

inline StoredType TypeOf(const StoredValue& value) {
    return static_cast<StoredType>(value.index());
}

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    bool SetInt(std::string_view key, int32_t value);
    // NaN is refused (logged, the stored value stays): not every backend can hold it.
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // The stored value whatever its type; empty when absent or unreadable.
    std::optional<StoredValue> Get(std::string_view key) const { return Read(key); }
    bool HasKey(std::string_view key) const { return Read(key).has_value(); }
    // Both return true when the key (or every key) is gone afterwards.
    bool DeleteKey(std::string_view key) { return Noted(Erase(key)); }
    bool DeleteAll() { return Noted(EraseAll()); }

    // Where the values live, for log lines: a file path, "memory", "localStorage".
    virtual std::string Describe() const = 0;

    // Groups the sets and deletes made while it lives into one commit. Batches may nest: only
    // the outermost commits. Inside one, a set returning true is accepted, not yet durable.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch; true when everything in it is durable (or, nested, accepted). When a
        // backend's write in it failed, the backend drops the whole group (all or none) and this
        // is false. A NaN refused before reaching the backend does not spoil the batch.
        bool Commit();
        // False once the batch cannot land whole (it could not start, or a set in it failed).
        bool ok() const { return store_.batchOk_; }

    private:
        KeyValueStore& store_;
        bool open_ = true;
    };

protected:
    // Backends that can group writes: open and close one transaction (the outermost Batch
    // only). The defaults suit stores whose every write is already cheap and final.
    virtual bool BeginGroup() { return true; }
    virtual bool CommitGroup() { return true; }
    // Drops what the open group holds, after a failed set in it.
    virtual void AbandonGroup() {}

    // Backends: each Write is durable when it returns true and logs its own failures.
    virtual bool Write(std::string_view key, const StoredValue& value) = 0;
    virtual std::optional<StoredValue> Read(std::string_view key) const = 0;
    virtual bool Erase(std::string_view key) = 0;
    virtual bool EraseAll() = 0;

private:
    int batchDepth_ = 0;
    bool batchOk_ = true;

    // Notes a failed change inside a batch, so the batch does not land in part.
    bool Noted(bool ok) {
        if (!ok && batchDepth_ > 0) batchOk_ = false;
        return ok;
    }
    template <class T>
    T GetTyped(std::string_view key, T defaultValue, StoredType wanted) const;
};

}  // namespace engine
