// The saved progress and settings as the game reads them at launch, from a store holding
// anything: each value of any type for "Level", "LevelList", "Currency0" and the switches.
// Every read gives a value in its range, and reading never changes what is stored.
//
// Input: records of one tag byte (type) and a payload: 4 bytes for an int or float, a length
// byte and that many bytes for a string. Records go to the keys in turn.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/storage/MemoryStore.h"
#include "game/levels/LevelListJson.h"
#include "game/services/SavedValues.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

constexpr const char* kKeys[] = {"Level",          "LevelList",    "Currency0",
                                 "VibrationState", "SoundFxState", "MusicState"};

void Fill(engine::KeyValueStore& store, const uint8_t* data, size_t size) {
    size_t at = 0;
    for (const char* key : kKeys) {
        if (at >= size) return;
        const uint8_t tag = data[at++];
        if (tag % 4 == 3) continue;  // absent
        if (tag % 4 == 2) {
            if (at >= size) return;
            const size_t claimed = data[at++];
            const size_t length = std::min(claimed, size - at);
            store.SetString(key,
                            std::string_view(reinterpret_cast<const char*>(data + at), length));
            at += length;
            continue;
        }
        uint8_t bytes[4] = {};
        std::memcpy(bytes, data + at, std::min<size_t>(4, size - at));
        at += 4;
        if (tag % 4 == 0) {
            int32_t v;
            std::memcpy(&v, bytes, sizeof v);
            store.SetInt(key, v);
        } else {
            float v;
            std::memcpy(&v, bytes, sizeof v);
            store.SetFloat(key, v);  // NaN is refused: the key stays absent
        }
    }
}

std::vector<std::optional<engine::StoredValue>> Snapshot(const engine::KeyValueStore& store) {
    std::vector<std::optional<engine::StoredValue>> values;
    for (const char* key : kKeys) values.push_back(store.Get(key));
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    engine::MemoryStore store;
    Fill(store, data, size);
    const auto before = Snapshot(store);

    const int32_t level = SavedValues::Level(store);
    fuzz::Check(level >= 0 && level <= SavedValues::kMaxLevel, "Level reads within its range");
    fuzz::Check(SavedValues::Currency(store, 0) >= 0, "a currency never reads negative");
    for (const char* key : {"VibrationState", "SoundFxState", "MusicState"}) {
        const auto stored = store.Get(key);
        const bool on = SavedValues::Switch(store, key);
        if (!stored) fuzz::Check(on, "an absent switch is on");
    }
    std::vector<int> order;
    std::string error;
    if (DecodeLevelList(store.GetString("LevelList"), order, error)) {
        for (int index : order) fuzz::Check(index >= 0, "level indices are not negative");
    }
    fuzz::Check(Snapshot(store) == before, "reading saved values never changes them");
    return 0;
}
