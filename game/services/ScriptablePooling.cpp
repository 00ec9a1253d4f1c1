/*
 * Reads the pool table, in which a row's position decides its PoolID. Names are checked against
 * that position, but a mismatch only warns and the row is kept as written.
 */
#include "game/services/ScriptablePooling.h"

#include <string>

#include "engine/assets/DataAsset.h"
#include "game/services/PoolID.h"

namespace Zavo::Managers::Pool {
namespace {

// Every object of a pool is made at start-up; the largest pool holds some dozens.
constexpr int kMaxPoolObjects = 10000;

}  // namespace

void ReadScriptablePooling(const engine::JsonReader& json, ScriptablePooling& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"poolObjects"});
    json["poolObjects"].ForEach([&](const engine::JsonReader& row, size_t i) {
        PoolObject object;
        if (row.ExpectObject()) {
            row.WarnUnknownFields({"objectTemplate", "poolName", "objectCount", "goBackOnDisable"});
            row["objectTemplate"].ReadString(object.objectTemplate.name);
            row["poolName"].ReadString(object.poolName);
            // The bounds passed here are 0 and kMaxPoolObjects, so a mistyped count is caught
            // while reading, before any objects are made from it.
            row["objectCount"].ReadInt(object.objectCount, 0, kMaxPoolObjects);
            row["goBackOnDisable"].ReadBool(object.goBackOnDisable);
            // The index is cast before it is known to be a real identifier; an empty name from
            // PoolIDName marks a row past the end. A row without a poolName field is not compared,
            // which avoids a second message about the name.
            const std::string_view expected = PoolIDName(static_cast<PoolID>(i));
            if (expected.empty())
                row.Warning("row past the last pool identifier; nothing takes from it");
            else if (row["poolName"].Exists() && object.poolName != expected)
                row["poolName"].Warning("expected \"" + std::string(expected) + "\" (row " +
                                        std::to_string(i) + "), found \"" + object.poolName +
                                        "\"; a queue of that identifier cannot grow from this row");
        }
        // Added even when the row is not an object, so that the rows after it keep their positions
        // and with them their identifiers.
        out.poolObjects.push_back(std::move(object));
    });
}

std::optional<ScriptablePooling> LoadScriptablePooling(engine::AssetReport& report) {
    return engine::LoadDataAsset<ScriptablePooling>(
        engine::ResourceFolder("Managers").FileOf("ScriptablePooling"), ReadScriptablePooling,
        report);
}

}  // namespace Zavo::Managers::Pool
