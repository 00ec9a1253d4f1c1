/*
 * Builds the typed preference table from JSON and serves reads and writes by identifier. Loading
 * fills in only names and defaults, so until Initialize runs, the getters see empty or zero
 * caches. Initialize brings the store and the caches into agreement. From then on Find locates an
 * entry by name, setters write through it to the store, and getters answer from its cache without
 * touching the store.
 */
#include "game/services/PrefsManager.h"

#include <string>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Log.h"
#include "game/app/GamePrefs.h"

namespace Zavo::Managers {

// Compares names one by one, so row order in the JSON is free and the first of two entries with
// the same PrefName wins. Taking a const list lets the const getters share this search; the cast
// gives write access back to the setters, whose lists are not const.
template <class Entry, class Id>
Entry* PrefsManager::Find(const std::vector<Entry>& list, Id id) {
    const std::string_view name = PrefIDName(id);
    for (const Entry& entry : list)
        if (entry.PrefName == name) return const_cast<Entry*>(&entry);
    engine::Log::Error("PrefsManager: no preference named '" + std::string(name) + "'");
    return nullptr;
}

void PrefsManager::Initialize() {
    // A second table does not replace the registered one, but it still runs the loops below and
    // fills its own caches.
    if (!Instance) Instance = this;
    // Values go through the entries' setters, so a missing key is also created: an int1 entry with
    // default 3 and no stored key ends with 3 in both cache and store.
    engine::KeyValueStore& store = GamePrefs::Store();
    // A key holding another type reads as the default and is rewritten with it.
    for (PrefStringData& e : StringPrefs)
        e.SetString(store.HasKey(e.PrefName) ? store.GetString(e.PrefName, e.DefaultValue)
                                             : e.DefaultValue);
    for (PrefFloatData& e : FloatPrefs)
        e.SetFloat(store.HasKey(e.PrefName) ? store.GetFloat(e.PrefName, e.DefaultValue)
                                            : e.DefaultValue);
    for (PrefIntData& e : IntPrefs)
        e.SetInt(store.HasKey(e.PrefName) ? store.GetInt(e.PrefName, e.DefaultValue)
                                          : e.DefaultValue);
}

void PrefsManager::SetString(PrefStringID prefID, std::string val) {
    if (auto* e = Find(StringPrefs, prefID)) e->SetString(std::move(val));
}
void PrefsManager::SetFloat(PrefFloatID prefID, float val) {
    if (auto* e = Find(FloatPrefs, prefID)) e->SetFloat(val);
}
void PrefsManager::SetInt(PrefIntID prefID, int val) {
    if (auto* e = Find(IntPrefs, prefID)) e->SetInt(val);
}
std::string PrefsManager::GetString(PrefStringID prefID) const {
    const auto* e = Find(StringPrefs, prefID);
    // Returned by value, because the empty string used for a missing entry is a temporary.
    return e ? e->GetStringValue() : std::string();
}
float PrefsManager::GetFloat(PrefFloatID prefID) const {
    const auto* e = Find(FloatPrefs, prefID);
    return e ? e->GetFloatValue() : 0.0f;
}
int PrefsManager::GetInt(PrefIntID prefID) const {
    const auto* e = Find(IntPrefs, prefID);
    return e ? e->GetIntValue() : 0;
}

// Appends to the lists without clearing them, so reading twice into one table doubles its entries.
// Only DefaultValue is filled, not the cached value.
void ReadPrefsManager(const engine::JsonReader& json, PrefsManager& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"StringPrefs", "FloatPrefs", "IntPrefs"});
    const std::vector<std::string_view> fields = {"PrefName", "DefaultValue"};
    json["StringPrefs"].ForEach([&](const engine::JsonReader& r, size_t) {
        PrefStringData e;
        r.WarnUnknownFields(fields);
        r["PrefName"].ReadString(e.PrefName);
        r["DefaultValue"].ReadString(e.DefaultValue);
        out.StringPrefs.push_back(std::move(e));
    });
    json["FloatPrefs"].ForEach([&](const engine::JsonReader& r, size_t) {
        PrefFloatData e;
        r.WarnUnknownFields(fields);
        r["PrefName"].ReadString(e.PrefName);
        r["DefaultValue"].ReadFloat(e.DefaultValue);
        out.FloatPrefs.push_back(std::move(e));
    });
    json["IntPrefs"].ForEach([&](const engine::JsonReader& r, size_t) {
        PrefIntData e;
        r.WarnUnknownFields(fields);
        r["PrefName"].ReadString(e.PrefName);
        r["DefaultValue"].ReadInt(e.DefaultValue);
        out.IntPrefs.push_back(std::move(e));
    });
}

std::unique_ptr<PrefsManager> LoadPrefsManager(engine::AssetReport& report) {
    auto json =
        engine::ReadJsonFile(engine::ResourceFolder("Managers").FileOf("PrefsManager"), report);
    if (!json) return nullptr;
    auto prefs = std::make_unique<PrefsManager>();
    ReadPrefsManager(engine::JsonReader(*json, report), *prefs);
    // ReadPrefsManager returns nothing, so a table that was read with errors is recognised through
    // the report and dropped here instead of being handed out half filled.
    if (report.HasErrors()) return nullptr;
    return prefs;
}

}  // namespace Zavo::Managers
