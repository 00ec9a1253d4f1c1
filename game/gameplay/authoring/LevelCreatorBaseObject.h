#pragma once
// An authoring pillar: the rings placed on it (bottom first), the capacity to write into the level
// (-1: as many as its rings) and a drawn height that follows its rings. Not the playing pillar.
//
//   pillar->PillarLimit = 6;
//   pillar->AddMovingObject(ObjectType::RedObject);   // a ring on top, the pillar one segment
//   higher pillar->RemoveLastObject();

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/gameplay/ObjectType.h"

class LevelCreatorMovingObject;

class LevelCreatorBaseObject : public engine::Component {
public:
    int PillarLimit = -1;
    std::vector<engine::Ref<LevelCreatorMovingObject>> LevelCreatorMovingObjects;  // bottom first

    // Template set-up: body segments bottom first, top cap, segment and ring slot heights.
    void SetAuthored(std::vector<engine::Node*> pillarObjects, engine::Node* pillarUpObjects,
                     float pillarStartDistance, float pillarDistance, float torusStartDistance,
                     float torusDistance);

    // Builds the LevelCreator's ring template on top; false (with a log line) when the pillar has
    // no LevelCreator above it or the template does not build.
    bool AddMovingObject(ObjectType objectType);
    // Destroys the top ring at once; a pillar without rings stays as it is.
    void RemoveLastObject();
    // Destroys every ring at once; the drawn height stays.
    void ResetObject();
    void SetBaseObjectPillorLimit(int targetLimit);

    int ringCount() const { return static_cast<int>(LevelCreatorMovingObjects.size()); }
    int drawnHeight() const { return pillorLimit; }
    // The limit as written into a level.
    int WrittenLimit() const { return PillarLimit != -1 ? PillarLimit : ringCount(); }

private:
    std::vector<engine::Node*> pillarObjects;
    engine::Node* pillarUpObjects = nullptr;
    float pillarStartDistance = 0;
    float pillarDistance = 0;
    float torusStartDistance = 0;
    float torusDistance = 0;
    int pillorLimit = 0;
};
