/*
 * Copies the punch tuning once at creation; without game feel data at that moment the PunchData
 * defaults stay.
 */
#include "game/gameplay/MergePlatform.h"

#include "engine/core/Node.h"
#include "game/gameplay/GameFeelData.h"
#include "game/gameplay/GameplayServices.h"

void MergePlatform::OnCreated() {
    if (const GameFeelData* feel = GameplayServices::GameFeel())
        mergePlatformPlacementPunchData = feel->MergePlatformPlacementPunchData;
}

void MergePlatform::PunchAnim(const PunchData& punchData) {
    // The previous punch is ended first, so two never scale the same node at once.
    PunchTween.Kill(true);
    engine::Node* target = punchTransform ? punchTransform : node();
    PunchTween = engine::Tween::PunchScale(target, punchData.Punch, punchData.Time, punchData.Vib,
                                           punchData.Elasticity);
}
