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

inline constexpr const char* kAuthoringPillarTemplate = "LevelCreatorBaseObject";
inline constexpr const char* kAuthoringRingTemplate = "LevelCreatorMovingObject";

// Drawn like the playing pillar: segment i at kSegmentStart + kSegmentStep * i, ring slot k at
// kSlotStart + kSlotStep * k.
namespace AuthoringPillarShape {
inline constexpr int kSegments = 8;
inline constexpr float kSegmentStart = 0.17f;
inline constexpr float kSegmentStep = 0.34f;
inline constexpr float kSlotStart = 0.22f;
inline constexpr float kSlotStep = 0.34f;
}  // namespace AuthoringPillarShape

void RegisterAuthoringTemplates();

// Entry 0 (None) grey, entries 1..7 the ring colours.
std::vector<std::shared_ptr<engine::Material>> AuthoringMaterials();
