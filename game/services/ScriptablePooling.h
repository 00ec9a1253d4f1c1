#pragma once
// The authored pool table (assets/Managers/ScriptablePooling.json): row i holds the template of
// PoolID i.
//
//   engine::AssetReport report;
//   auto table = LoadScriptablePooling(report);   // empty, with every problem reported, if broken
//   if (!table) report.Log();

#include <optional>
#include <vector>

#include "engine/assets/AssetReport.h"
#include "engine/assets/JsonReader.h"
#include "game/services/PoolObject.h"

namespace Zavo::Managers::Pool {

struct ScriptablePooling {
    std::vector<PoolObject> poolObjects;
};

// A row whose poolName is not its identifier's name is reported as a warning: growth of that
// identifier would not find it.
void ReadScriptablePooling(const engine::JsonReader& json, ScriptablePooling& out);
std::optional<ScriptablePooling> LoadScriptablePooling(engine::AssetReport& report);

}  // namespace Zavo::Managers::Pool
