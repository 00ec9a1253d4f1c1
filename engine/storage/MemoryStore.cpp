/*
 * Serves the store's raw operations from an ordered map owned by the object, so writes and erases
 * always return true, even for an absent key.
 */
#include "engine/storage/MemoryStore.h"

namespace engine {

bool MemoryStore::Write(std::string_view key, const StoredValue& value) {
    // The map's transparent comparator allows lookup by string_view; a std::string key is built
    // only on insertion.
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    return true;
}

std::optional<StoredValue> MemoryStore::Read(std::string_view key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::Erase(std::string_view key) {
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
    return true;
}

bool MemoryStore::EraseAll() {
    values.clear();
    return true;
}

}  // namespace engine
