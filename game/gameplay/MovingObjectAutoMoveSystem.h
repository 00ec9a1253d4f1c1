#pragma once
// Tap auto-move: sends a lifted ring to the first pillar of the stage in play (build order) whose
// top ring has its colour and which has room, never back to its own pillar; else into the merge
// area.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/events/EventArgs.h"
#include "game/gameplay/IInitializable.h"

class BaseObject;
class MovingObject;

class MovingObjectAutoMoveSystem : public engine::Component, public IInitializable {
public:
    std::vector<engine::Ref<BaseObject>> goableBaseObjectList;
    engine::Ref<BaseObject> targetBaseObject;

    void Initialize() override;
    void MovingObjectAutoMove(MovingObject* movingObject);

    int currentStage() const { return stageIndex; }

private:
    void StageCompleted(Zavo::Managers::Events::EventArgs* args);

    int stageIndex = 0;
};
