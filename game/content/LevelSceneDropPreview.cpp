/*
 * Colours the drop marker's ghost like the lifted ring and sizes it by where the marker stands.
 * Bind hands over the control, the ghost and the platforms' depth; until then the late update
 * returns at once.
 */
#include "game/content/LevelSceneDropPreview.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/GameFeelData.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/MovingObject.h"
#include "game/gameplay/SelectObjectAndMovingSystem.h"

void DropPreviewLook::Bind(SelectObjectAndMovingSystem* selectControl,
                           engine::MeshRenderer* ghostRenderer, float platformsZ) {
    control = selectControl;
    ghost = ghostRenderer;
    mergeAreaZ = platformsZ;
}

void DropPreviewLook::OnLateUpdate() {
    if (!control || !ghost || !ghost->material) return;
    // While a ring is lifted the ghost takes its colour; after the release it keeps it while
    // the marker closes.
    if (const MovingObject* ring = control->selectedObject())
        if (const engine::Material* body = ring->material()) {
            engine::Color tint = body->color();
            tint.a = kAlpha;
            // Compared first, so the material is written only when the colour changes and not on
            // every frame of a drag.
            const engine::Color now = ghost->material->color();
            if (now.r != tint.r || now.g != tint.g || now.b != tint.b || now.a != tint.a)
                ghost->material->SetColor(tint);
        }
    const GameFeelData* feel = GameplayServices::GameFeel();
    const float mergeScale = feel ? feel->MovingObjectMergeScale : 1.0f;
    // With the platforms at z = -3.2, a marker between -3.5 and -2.9 counts as standing on one.
    // Without GameFeelData the ghost keeps full size there too.
    const bool onPlatform = std::fabs(node()->position().z - mergeAreaZ) < 0.3f;
    const float s = onPlatform ? mergeScale : 1.0f;
    ghost->node()->SetLocalScale({s, s, s});
}
