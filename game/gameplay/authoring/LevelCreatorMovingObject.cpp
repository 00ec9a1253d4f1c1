/*
 * Colours an authoring ring by using its colour number as an index into a LevelCreator's
 * Materials.
 */
#include "game/gameplay/authoring/LevelCreatorMovingObject.h"

#include "engine/core/Node.h"
#include "game/gameplay/authoring/LevelCreator.h"

void LevelCreatorMovingObject::SetMaterial() {
    LevelCreator* creator = node()->GetComponentInParent<LevelCreator>();
    if (!creator || !MeshRenderer) return;
    const auto index = static_cast<size_t>(ObjectType);
    // A negative number cast to size_t becomes huge, so this one check covers both ends.
    if (index >= creator->Materials.size()) return;
    MeshRenderer->SetMaterial(creator->Materials[index]);
}
