/*
 * Keeps a ring's mark in step with its colour and the shared switch. Each object is enlisted with
 * RingSymbols for its whole lifetime, and a colour change swaps mesh and material before Apply
 * decides on visibility.
 */
#include "game/visuals/RingSymbol.h"

#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "game/visuals/RingSymbolLooks.h"
#include "game/visuals/RingSymbols.h"

RingSymbol::RingSymbol() {
    RingSymbols::Enlist(this, slot_);
}

RingSymbol::~RingSymbol() {
    RingSymbols::Leave(slot_);
}

void RingSymbol::SetColour(ObjectType colour) {
    colour_ = colour;
    if (engine::MeshRenderer* r = renderer()) {
        r->mesh = RingSymbolMeshOf(colour);
        r->material = RingSymbolMaterialOf(colour);
    }
    Apply();
}

bool RingSymbol::isShown() const {
    const engine::MeshRenderer* r = renderer();
    return r && r->enabled() && r->mesh;
}

engine::MeshRenderer* RingSymbol::renderer() const {
    engine::Node* n = node();
    // Looked up on each call, so the colour may be set before the MeshRenderer exists.
    return n ? n->GetComponent<engine::MeshRenderer>() : nullptr;
}

void RingSymbol::Apply() {
    if (engine::MeshRenderer* r = renderer())
        r->SetEnabled(RingSymbols::Shown() && colour_ != ObjectType::None);
}
