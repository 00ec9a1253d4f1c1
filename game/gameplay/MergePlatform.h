#pragma once
// One slot of the merge area. A ring landing on it makes it punch; the area uses its world
// position as the ring's place.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/PunchData.h"

class MergePlatform : public engine::Component {
public:
    // Template set-up: the node the punch scales.
    void SetPunchTransform(engine::Node* punchNode) { punchTransform = punchNode; }

    void OnCreated() override;
    void PunchAnim(const PunchData& punchData);
    void MergePlatformPlacementPunch() { PunchAnim(mergePlatformPlacementPunchData); }

    const PunchData& placementPunchData() const { return mergePlatformPlacementPunchData; }
    bool isPunching() const { return PunchTween.IsActive(); }

private:
    engine::Node* punchTransform = nullptr;
    engine::Tween PunchTween;
    PunchData mergePlatformPlacementPunchData;
};
