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

#include "game/gameplay/PieceShapes.h"

namespace PuzzleLayers {
inline constexpr int kBoard = 8;   // pillar and merge-area colliders
inline constexpr int kGround = 9;  // the ground surface that drags follow
}  // namespace PuzzleLayers

inline constexpr const char* kPillarTemplate = "BaseObject";
inline constexpr const char* kRingTemplate = "TorusObject";
inline constexpr const char* kMergePlatformTemplate = "MergePlatform";
inline constexpr const char* kMergeExplosionTemplate = "MergeExplosion";


void RegisterPuzzleTemplates();

// Every template the game builds, registered in one go (the puzzle's and the UI's, see
// game/ui/UiTemplates.h): the asset table's template names are checked against the registry right after this.
// Later calls do nothing.
void RegisterGameTemplates();
