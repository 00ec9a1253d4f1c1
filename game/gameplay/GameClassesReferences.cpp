/*
 * Fills the level registry by searching the scene for the gameplay systems and copying the level
 * and tuning pointers from the DataManager. It must run before components that read the registry
 * in their own Initialize, as GameWinLoseListener does.
 */
#include "game/gameplay/GameClassesReferences.h"

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameBaseObjectManager.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/MergeAreaManager.h"
#include "game/gameplay/MovingObjectAutoMoveSystem.h"

void GameClassesReferences::Initialize() {
    GameplayServices::PlayMergeExplosion(node()->position() - engine::Vec3::Up() * 3.0f);

    // A registry that is still alive keeps the slot; a later one takes it only once Instance reads
    // empty.
    if (!Instance) Instance = this;

    if (DataManager* data = GameplayServices::Data()) {
        LevelData = data->GetLevelData();
        GameData = data->GameData;
    }

    GameBaseObjectManager = engine::SceneManager::FindComponent<::GameBaseObjectManager>();
    MovingObjectAutoMoveSystem =
        engine::SceneManager::FindComponent<::MovingObjectAutoMoveSystem>();
    MergeAreaManager = engine::SceneManager::FindComponent<::MergeAreaManager>();
}
