#pragma once
// The outcome counter: counts merged rings; when a stage's rings have all merged it raises
// StageCompleted, then GetNewStage for the next stage or PreLevelSuccess after the last one.
// Losing is the merge area's call (LevelFail).

#include "engine/core/Component.h"
#include "game/events/EventArgs.h"
#include "game/gameplay/IInitializable.h"

class GameWinLoseListener : public engine::Component, public IInitializable {
public:
    void Initialize() override;

    int stageRings() const { return stageTotalMovingObjectCount; }
    int merged() const { return mergeCounter; }
    int completedStages() const { return stageCounter; }

private:
    void GetTotalMovingObjectCount(int stageCount);
    void MergeMovingObject(Zavo::Managers::Events::EventArgs* args);
    void StageCompleted(Zavo::Managers::Events::EventArgs* args);

    int stageTotalMovingObjectCount = 0;
    int mergeCounter = 0;
    int stageCounter = 0;
};
