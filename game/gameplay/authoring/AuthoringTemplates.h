#pragma once
// The authoring tool's own pillar and ring templates and its colour materials.
//
//   RegisterAuthoringTemplates();   // once; later calls do nothing
//   creator->BaseObjectTemplate = {kAuthoringPillarTemplate};
//   creator->MovingObjectTemplate = {kAuthoringRingTemplate};
//   creator->Materials = AuthoringMaterials();

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "game/gameplay/PieceShapes.h"  // drawn like the playing pillar

inline constexpr const char* kAuthoringPillarTemplate = "LevelCreatorBaseObject";
inline constexpr const char* kAuthoringRingTemplate = "LevelCreatorMovingObject";


void RegisterAuthoringTemplates();

// Entry 0 (None) grey, entries 1..7 the ring colours.
std::vector<std::shared_ptr<engine::Material>> AuthoringMaterials();
