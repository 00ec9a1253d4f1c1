#pragma once
// The typed preference table (assets/Managers/PrefsManager.json): string, float and integer
// preferences, each with its store key and default, cached in memory and written through.
//
//   auto prefs = LoadPrefsManager(report);
//   prefs->Initialize();                     // becomes PrefsManager::Instance
//   PrefsManager::Instance->SetInt(PrefIntID::int1, 5);
//
// An identifier without an entry of its name is an authoring error: logged, the getter gives
// the type's zero value and the setter stores nothing.

#include <memory>
#include <vector>

#include "engine/assets/AssetReport.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Object.h"
#include "game/services/PrefEntries.h"

namespace Zavo::Managers {

class PrefsManager : public engine::Object {
public:
    static inline engine::Ref<PrefsManager> Instance;

    std::vector<PrefStringData> StringPrefs;
    std::vector<PrefFloatData> FloatPrefs;
    std::vector<PrefIntData> IntPrefs;

    // Registers this table unless one is registered; every listed key then holds a value.
    void Initialize();

    void SetString(PrefStringID prefID, std::string val);
    void SetFloat(PrefFloatID prefID, float val);
    void SetInt(PrefIntID prefID, int val);
    std::string GetString(PrefStringID prefID) const;
    float GetFloat(PrefFloatID prefID) const;
    int GetInt(PrefIntID prefID) const;

private:
    template <class Entry, class Id>
    static Entry* Find(const std::vector<Entry>& list, Id id);
};

void ReadPrefsManager(const engine::JsonReader& json, PrefsManager& out);
std::unique_ptr<PrefsManager> LoadPrefsManager(engine::AssetReport& report);

}  // namespace Zavo::Managers
