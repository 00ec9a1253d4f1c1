/*
 * Turns stored values into range-checked integers and never writes to the store. ReadInt is the
 * shared path: it tests presence, then type, then range, and gives the fallback when a test fails.
 * Level, Currency and Switch supply the key, range and default of their kind. Damage goes through
 * ReportOnce, which remembers reported keys for the whole process.
 */
#include "game/services/SavedValues.h"

#include <limits>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace SavedValues {
namespace {

std::mutex reportedMutex;
// Callers hold reportedMutex for as long as they use the returned set.
std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

void ReportOnce(const engine::KeyValueStore& store, std::string_view key, const std::string& what,
                int32_t fallback) {
    {
        // The lock covers only the set and is released before logging. The set holds the key
        // alone, so the same key in another store, or damaged in another way, is not reported
        // again.
        std::lock_guard lock(reportedMutex);
        if (!Reported().emplace(key).second) return;
    }
    engine::Log::Error("Saved value '" + std::string(key) + "' in " + store.Describe() + " " +
                       what + "; reading it as " + std::to_string(fallback) +
                       " instead and leaving the stored value as it is");
}

}  // namespace

int32_t ReadInt(const engine::KeyValueStore& store, std::string_view key, int32_t fallback,
                int32_t min, int32_t max) {
    const std::optional<engine::StoredValue> value = store.Get(key);
    if (!value) return fallback;
    if (engine::TypeOf(*value) != engine::StoredType::Int) {
        ReportOnce(store, key,
                   std::string("holds a ") + engine::StoredTypeName(engine::TypeOf(*value)) +
                       ", not an int",
                   fallback);
        return fallback;
    }
    const int32_t v = std::get<int32_t>(*value);
    if (v < min || v > max) {
        ReportOnce(store, key,
                   "holds " + std::to_string(v) + ", outside " + std::to_string(min) + " to " +
                       std::to_string(max),
                   fallback);
        return fallback;
    }
    return v;
}

int32_t Level(const engine::KeyValueStore& store) {
    return ReadInt(store, "Level", 0, 0, kMaxLevel);
}

bool Switch(const engine::KeyValueStore& store, std::string_view key) {
    const std::optional<engine::StoredValue> value = store.Get(key);
    if (value && engine::TypeOf(*value) == engine::StoredType::Int) {
        // A stored 2 is reported and reads as off; ReadInt would have answered with its fallback 1
        // and turned the switch on.
        const int32_t v = std::get<int32_t>(*value);
        // The switches' rule: 1 is on, any other number off. Only 0 and 1 are ever written.
        if (v != 0 && v != 1)
            ReportOnce(store, key, "holds " + std::to_string(v) + ", not 0 or 1", 0);
        return v == 1;
    }
    // Left for an absent key or a value that is not an int: ReadInt gives 1, so the switch is on,
    // and it reports the wrong type.
    return ReadInt(store, key, 1, 0, 1) == 1;
}

std::string CurrencyKey(int id) {
    return "Currency" + std::to_string(id);
}

int32_t Currency(const engine::KeyValueStore& store, int id) {
    // The upper bound is the type's own maximum, so only a negative number is out of range: -5
    // reads as 0.
    return ReadInt(store, CurrencyKey(id), 0, 0, std::numeric_limits<int32_t>::max());
}

void ResetReportedForTests() {
    std::lock_guard lock(reportedMutex);
    Reported().clear();
}

}  // namespace SavedValues
