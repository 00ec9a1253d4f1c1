#pragma once
// The puzzle's templates, registered by name in engine::TemplateRegistry::Shared(): the pillar
// ("BaseObject"), the ring ("TorusObject"), the merge platform ("MergePlatform") and the merge
// explosion ("MergeExplosion"). The pool table refers to the first, second and fourth by name.
//
//   RegisterPuzzleTemplates();   // once, before the pool fills its queues; later calls do nothing
//   engine::Node* pillar = engine::TemplateRegistry::Shared().Instantiate(kPillarTemplate, parent);
//
// Pillars, rings and platforms draw with shared meshes and materials; a ring takes its colour's
// material when it is set up.

namespace PuzzleLayers {
inline constexpr int kBoard = 8;   // pillar and merge-area colliders
inline constexpr int kGround = 9;  // the ground surface that drags follow
}  // namespace PuzzleLayers

inline constexpr const char* kPillarTemplate = "BaseObject";
inline constexpr const char* kRingTemplate = "TorusObject";
inline constexpr const char* kMergePlatformTemplate = "MergePlatform";
inline constexpr const char* kMergeExplosionTemplate = "MergeExplosion";

// Pillar geometry: segment i's centre at kSegmentStart + kSegmentStep * i, ring slot k at
// kSlotStart + kSlotStep * k above the pillar's base.
namespace PillarShape {
inline constexpr int kSegments = 8;
inline constexpr float kSegmentStart = 0.17f;
inline constexpr float kSegmentStep = 0.34f;
inline constexpr float kSlotStart = 0.22f;
inline constexpr float kSlotStep = 0.34f;
inline constexpr float kColliderRadius = 0.45f;
inline constexpr float kColliderCenterY = 0.75f;
inline constexpr float kRadius = 0.2f;
inline constexpr float kBaseRadius = 0.46f;
inline constexpr float kCapRadius = 0.24f;
}  // namespace PillarShape

// A ring lies flat: kRadius to the tube's centre line, kTube the tube's radius.
namespace RingShape {
inline constexpr float kRadius = 0.4f;
inline constexpr float kTube = 0.14f;
}  // namespace RingShape

namespace PlatformShape {
inline constexpr float kRadius = 0.36f;
}  // namespace PlatformShape

void RegisterPuzzleTemplates();

// Every template the game builds, registered in one go (the puzzle's and the UI's, see
// game/ui/UiTemplates.h): the asset table's template names are checked against the registry right after this.
// Later calls do nothing.
void RegisterGameTemplates();
