#pragma once
// What a colour's symbol is drawn with: one mesh per shape laid on the ring's wall and one
// material per colour, built on first use and shared by every ring (a batch each). The ink
// stands out from the ring it sits on: near-white on the deep colours, a dark shade of the ring's
// own colour on the light ones.
//
//   renderer->mesh = RingSymbolMeshOf(ObjectType::RedObject);          // the star
//   renderer->material = RingSymbolMaterialOf(ObjectType::RedObject);  // near-white
//
// Both give null for ObjectType::None.

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/gameplay/ObjectType.h"

const std::shared_ptr<engine::Mesh>& RingSymbolMeshOf(ObjectType colour);
const std::shared_ptr<engine::Material>& RingSymbolMaterialOf(ObjectType colour);
// The ink for a ring of this colour; white for None.
engine::Color RingSymbolInk(ObjectType colour);
// WCAG-style contrast ratio (1 to 21) between two display colours.
float ContrastRatio(engine::Color a, engine::Color b);
