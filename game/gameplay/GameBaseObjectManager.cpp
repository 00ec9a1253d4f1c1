/*
 * Files a pillar under its stage; CreateBaseObjectList must have added that stage's entry
 * beforehand, because adding a pillar does not grow the outer list.
 */
#include "game/gameplay/GameBaseObjectManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/gameplay/BaseObject.h"

void GameBaseObjectManager::AddBaseObject(BaseObject* baseObject, int targetStage) {
    if (targetStage < 0 || targetStage >= static_cast<int>(BaseObjectList.size())) {
        engine::Log::Error("GameBaseObjectManager: no stage " + std::to_string(targetStage));
        return;
    }
    BaseObjectList[static_cast<size_t>(targetStage)].baseObjects.emplace_back(baseObject);
}
