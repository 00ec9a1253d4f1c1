#pragma once
// An authoring ring: only a colour and the renderer that shows it. Not the playing ring.
//
//   ring->ObjectType = ObjectType::RedObject;
//   ring->SetMaterial();   // takes Materials[5] of the LevelCreator above it

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/ObjectType.h"

class LevelCreatorMovingObject : public engine::Component {
public:
    ::ObjectType ObjectType = ::ObjectType::None;
    engine::MeshRenderer* MeshRenderer = nullptr;  // authored by the template

    // Gives MeshRenderer the LevelCreator's material of this colour; without a creator above, a
    // renderer or a row for the colour, the ring keeps its material.
    void SetMaterial();
};
