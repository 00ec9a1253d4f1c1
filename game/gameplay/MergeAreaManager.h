#pragma once
// The merge area: a row of platforms in front of the board. An arriving ring joins directly
// behind the first ring (or pair) of its colour, else goes to the end; three of a colour side by
// side burst one after the other (T + 0.05 s, + 0.10 s, + 0.15 s after the check, T being the
// jump into the area) and the rest close up 0.45 s after the check. T + 0.5 s after the last
// arrival a full row loses the level.
//
//   if (area->GetMergeAreaActive()) area->AddMovingObject(ring);

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/timer/Timer.h"
#include "game/gameplay/IInitializable.h"

class MergePlatform;
class MovingObject;
struct GameFeelData;

class MergeAreaManager : public engine::Component, public IInitializable {
public:
    std::vector<engine::Ref<MovingObject>> MovingObjects;  // platform order
    std::vector<MergePlatform*> MergePlatforms;            // row order; the capacity
    float MergePlatformObjectPositionY = 0.05f;
    float mergeDistance = 1.0f;

    void Initialize() override;
    bool GetMergeAreaActive() const;
    void AddMovingObject(MovingObject* movingObject);
    engine::Vec3 GetActiveLastTorusPoint() const;
    void SetPlatformPositions();

    // Scene set-up: the platforms in row order.
    void SetPlatforms(std::vector<MergePlatform*> platforms);
    int ringCount() const { return static_cast<int>(MovingObjects.size()); }
    int platformCount() const { return static_cast<int>(MergePlatforms.size()); }

private:
    void RePlacementMergeObjects(MovingObject* movingObject, int targetIndex);
    void JumpToLastIndex(MovingObject* movingObject);
    void CheckMerge();
    void AllObjectRePlace();
    void FailCheck();
    engine::Vec3 PlatformPosition(int k) const;
    float JumpTime() const;

    engine::Timer checkMergeTimer;
    engine::Timer failTimer;
    const GameFeelData* gameFeelData = nullptr;
    std::vector<engine::Ref<MovingObject>> mergeList;
    std::vector<MovingObject*> mergeGroup_;  // scratch of CheckMerge, kept for its capacity
};
