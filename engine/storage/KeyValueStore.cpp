/*
 * Puts typed calls on top of a backend's raw ones: setters wrap the value in a StoredValue, hand
 * it to the virtual Write and pass the result through Noted, while getters fetch through Read and
 * check the type before unpacking. Batch scopes share a depth counter and a success flag kept in
 * the store. The outermost scope opens the backend's group and, when it ends, commits it, or
 * abandons it if the flag is false.
 */
#include "engine/storage/KeyValueStore.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

const char* StoredTypeName(StoredType type) {
    switch (type) {
        case StoredType::Int:
            return "int";
        case StoredType::Float:
            return "float";
        case StoredType::String:
            return "string";
    }
    return "?";
}

bool KeyValueStore::SetInt(std::string_view key, int32_t value) {
    return Noted(Write(key, StoredValue(std::in_place_index<0>, value)));
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("Store " + Describe() + ": refused to set key '" + std::string(key) +
                   "' to NaN; the stored value is unchanged");
        return false;
    }
    return Noted(Write(key, StoredValue(std::in_place_index<1>, value)));
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Noted(Write(key, StoredValue(std::in_place_index<2>, std::string(value))));
}

// T and wanted must name the same alternative: the check compares wanted, while std::get goes by T
// and would throw on a mismatch.
template <class T>
T KeyValueStore::GetTyped(std::string_view key, T defaultValue, StoredType wanted) const {
    std::optional<StoredValue> value = Read(key);
    if (!value) return defaultValue;
    if (TypeOf(*value) != wanted) {
        Log::Warning("Store " + Describe() + ": key '" + std::string(key) + "' holds " +
                     StoredTypeName(TypeOf(*value)) + ", read as " + StoredTypeName(wanted) +
                     "; returning the default");
        return defaultValue;
    }
    return std::get<T>(std::move(*value));
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return GetTyped<int32_t>(key, defaultValue, StoredType::Int);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return GetTyped<float>(key, defaultValue, StoredType::Float);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return GetTyped<std::string>(key, std::string(defaultValue), StoredType::String);
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) {
    if (store_.batchDepth_++ == 0) store_.batchOk_ = store_.BeginGroup();
}

KeyValueStore::Batch::~Batch() {
    Commit();
}

bool KeyValueStore::Batch::Commit() {
    if (!open_) return store_.batchOk_;
    // Cleared first, so the destructor's call after an explicit Commit does not lower the depth
    // twice.
    open_ = false;
    // With two nested batches the inner end takes the depth from 2 to 1 and only reports the flag
    // so far; the outer end reaches 0 and settles the group.
    if (--store_.batchDepth_ > 0) return store_.batchOk_;
    if (!store_.batchOk_) {
        store_.AbandonGroup();
        return false;
    }
    store_.batchOk_ = store_.CommitGroup();
    return store_.batchOk_;
}

}  // namespace engine
