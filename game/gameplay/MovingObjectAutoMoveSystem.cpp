/*
 * Counts completed stages to know which row of pillars is in play, and places a tapped ring in two
 * passes: collect the pillars that could take it, then choose the first that is not its own. The
 * chosen pillar hands out a slot before the jump starts; with no choice the ring goes to the merge
 * area.
 */
#include "game/gameplay/MovingObjectAutoMoveSystem.h"

#include "game/gameplay/BaseObject.h"
#include "game/gameplay/GameBaseObjectManager.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/MergeAreaManager.h"
#include "game/gameplay/MovingObject.h"

using Zavo::Managers::Events::EventAction;

void MovingObjectAutoMoveSystem::Initialize() {
    goableBaseObjectList.reserve(16);
    GameplayServices::Register(EventTypes::StageCompleted,
                               EventAction::Bind<&MovingObjectAutoMoveSystem::StageCompleted>(this),
                               true);
}

void MovingObjectAutoMoveSystem::StageCompleted(Zavo::Managers::Events::EventArgs*) {
    ++stageIndex;
}

void MovingObjectAutoMoveSystem::MovingObjectAutoMove(MovingObject* movingObject) {
    // Cleared rather than replaced: the same empty list, without a fresh allocation per tap.
    goableBaseObjectList.clear();
    // Reset before the early return, so a target from an earlier tap never lingers.
    targetBaseObject = nullptr;
    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    if (!refs || !movingObject) return;

    GameBaseObjectManager* pillars = refs->GameBaseObjectManager;
    // Once the index passes the last stage the list stays empty, and the ring goes to the merge
    // area.
    if (pillars && stageIndex >= 0 &&
        stageIndex < static_cast<int>(pillars->BaseObjectList.size())) {
        for (const engine::Ref<BaseObject>& ref :
             pillars->BaseObjectList[static_cast<size_t>(stageIndex)].baseObjects) {
            BaseObject* pillar = ref.Get();
            if (!pillar || pillar->FullCheck()) continue;
            // An empty pillar has no top colour to match, so a coloured ring is not sent there by
            // a tap.
            if (pillar->LastObjectType() != movingObject->ObjectType) continue;
            goableBaseObjectList.emplace_back(pillar);
        }
    }
    for (const engine::Ref<BaseObject>& candidate : goableBaseObjectList) {
        if (candidate.Get() != movingObject->BaseObject.Get()) {
            targetBaseObject = candidate;
            break;
        }
    }
    if (BaseObject* target = targetBaseObject.Get()) {
        const engine::Vec3 slot = target->MovingObjectAdd(movingObject);
        movingObject->MoveToBaseObject(slot);
        movingObject->BaseObject = target;
    } else if (refs->MergeAreaManager) {
        refs->MergeAreaManager->AddMovingObject(movingObject);
    }
}
