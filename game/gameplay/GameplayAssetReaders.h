#pragma once
// JSON readers of the gameplay data assets. Every field is required; each problem is reported
// with its JSON path and the asset is refused when any error was found.
//
//   engine::AssetReport report;
//   auto feel = engine::LoadDataAsset<GameFeelData>(file, ReadGameFeelData, report);

#include "engine/assets/JsonReader.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/GameFeelData.h"
#include "game/gameplay/ObjectData.h"

void ReadMoveData(const engine::JsonReader& json, MoveData& out);
void ReadPunchData(const engine::JsonReader& json, PunchData& out);
void ReadGameData(const engine::JsonReader& json, GameData& out);
void ReadGameFeelData(const engine::JsonReader& json, GameFeelData& out);
// Each ring colour at most once, with its material as {"Color": "#RRGGBB"} (a lit material); a
// colour missing from the table is a warning (its rings would be drawn without a material).
void ReadObjectData(const engine::JsonReader& json, ObjectData& out);
// "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColor(const engine::JsonReader& json, engine::Color& out);
