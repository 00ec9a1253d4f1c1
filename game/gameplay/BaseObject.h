#pragma once
// A pillar: a post holding a stack of rings (top of the stack = top ring). It shows as many body
// segments as it can hold rings and punches when a ring is taken off or lands.
//
//   pillar->SetBaseObject({-1.5f, 0, 0}, 4);
//   engine::Vec3 slot = pillar->MovingObjectAdd(ring);   // the ring's own slot
//   MovingObject* top = pillar->GetMovingObject();       // pops; null when empty

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/ObjectType.h"
#include "game/gameplay/PunchData.h"

class MovingObject;
struct GameFeelData;

class BaseObject : public engine::Component {
public:
    std::vector<engine::Ref<MovingObject>> ObjectStacks;  // bottom first
    int PillorLimit = 0;

    // Template set-up: body segments bottom first, top cap and the heights of segments and slots.
    void SetAuthored(std::vector<engine::Node*> pillarObjects, engine::Node* pillarUpObjects,
                     float pillarStartDistance, float pillarDistance, float torusStartDistance,
                     float torusDistance);

    void SetBaseObject(engine::Vec3 targetPosition, int pillorLimit);
    void SetBaseObjectPillorLimit(int targetLimit);
    bool FullCheck() const;
    ObjectType LastObjectType() const;
    MovingObject* GetMovingObject();
    engine::Vec3 MovingObjectAdd(MovingObject* movingObject);
    engine::Vec3 GetNewPlacementTorusPosition() const;
    engine::Vec3 GetPillorLastPosition() const;
    void PunchAnim(const PunchData& punchData, float delay);
    void TakePunch(float delay);
    void GiveObjectPunchAnim();

    int segmentCount() const { return static_cast<int>(pillarObjects.size()); }
    int ringCount() const { return static_cast<int>(ObjectStacks.size()); }
    engine::CapsuleCollider* collider() const { return myCollider; }
    // World position of the k-th slot from the bottom.
    engine::Vec3 SlotPosition(int k) const;

private:
    std::vector<engine::Node*> pillarObjects;
    engine::Node* pillarUpObjects = nullptr;
    float pillarStartDistance = 0;
    float pillarDistance = 0;
    float torusStartDistance = 0;
    float torusDistance = 0;
    float colliderDistance = 0.34f;
    engine::CapsuleCollider* myCollider = nullptr;
    const GameFeelData* gameFeelData = nullptr;
    engine::Tween PunchTween;
};
