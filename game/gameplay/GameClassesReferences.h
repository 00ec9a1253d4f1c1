#pragma once
// The level registry: one per level scene, through which the level's gameplay systems find one
// another. Filled by Initialize (first of the level initialiser's components).
//
//   GameClassesReferences* refs = GameClassesReferences::Instance.Get();   // null between levels
//   refs->MergeAreaManager->AddMovingObject(ring);

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/IInitializable.h"

class GameBaseObjectManager;
class MovingObjectAutoMoveSystem;
class MergeAreaManager;
struct LevelData;
struct GameData;

class GameClassesReferences : public engine::Component, public IInitializable {
public:
    // The registry of the level being played; reads empty once that registry is destroyed.
    static inline engine::Ref<GameClassesReferences> Instance;

    ::GameBaseObjectManager* GameBaseObjectManager = nullptr;
    ::MovingObjectAutoMoveSystem* MovingObjectAutoMoveSystem = nullptr;
    ::MergeAreaManager* MergeAreaManager = nullptr;
    const ::LevelData* LevelData = nullptr;
    const ::GameData* GameData = nullptr;

    void Initialize() override;
};
