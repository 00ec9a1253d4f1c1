/*
 * Drives a level from stage to stage by counting merge events against the number of rings the
 * stage spawns. Initialize registers both handlers and loads the count of stage 0, so
 * GameClassesReferences must already hold the level. The last merge raises StageCompleted, whose
 * handler here either loads the next count or ends the level.
 */
#include "game/gameplay/GameWinLoseListener.h"

#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/LevelData.h"

using Zavo::Managers::Events::EventAction;

namespace {
const LevelData* CurrentLevel() {
    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    return refs ? refs->LevelData : nullptr;
}
}  // namespace

void GameWinLoseListener::Initialize() {
    GameplayServices::Register(EventTypes::MergeMovingObject,
                               EventAction::Bind<&GameWinLoseListener::MergeMovingObject>(this),
                               true);
    GameplayServices::Register(EventTypes::StageCompleted,
                               EventAction::Bind<&GameWinLoseListener::StageCompleted>(this), true);
    GetTotalMovingObjectCount(0);
}

// Restarts the count for a stage. Without a level or with an index out of range, both numbers stay
// 0.
void GameWinLoseListener::GetTotalMovingObjectCount(int stageCount) {
    mergeCounter = 0;
    stageTotalMovingObjectCount = 0;
    const LevelData* level = CurrentLevel();
    if (!level || stageCount < 0 || stageCount >= static_cast<int>(level->LevelStartInfos.size()))
        return;
    // Each entry of ObjectTypes is one ring: pillars with 3 and 6 entries give 9, so the ninth
    // merge event completes the stage.
    for (const SpawnInfo& spawn :
         level->LevelStartInfos[static_cast<size_t>(stageCount)].SpawnInfos)
        stageTotalMovingObjectCount += static_cast<int>(spawn.ObjectTypes.size());
}

void GameWinLoseListener::MergeMovingObject(Zavo::Managers::Events::EventArgs*) {
    ++mergeCounter;
    if (mergeCounter >= stageTotalMovingObjectCount)
        GameplayServices::Raise(EventTypes::StageCompleted);
}

void GameWinLoseListener::StageCompleted(Zavo::Managers::Events::EventArgs*) {
    ++stageCounter;
    const LevelData* level = CurrentLevel();
    const int stages = level ? static_cast<int>(level->LevelStartInfos.size()) : 0;
    if (stageCounter < stages) {
        // The new total is set before GetNewStage is raised, so its handlers already find the
        // counters of the new stage.
        GetTotalMovingObjectCount(stageCounter);
        GameplayServices::Raise(EventTypes::GetNewStage);
    } else {
        GameplayServices::Raise(EventTypes::PreLevelSuccess);
    }
}
