#pragma once
// A ring's symbol: on a child node of the ring, next to a MeshRenderer that it gives the shared
// mesh and material of the ring's colour (RingSymbolLooks.h). The ring sets the colour each time
// the pool hands it out for one; the "Symbols" switch (RingSymbols.h) shows or hides it.
//
//   engine::Node* mark = punch->CreateChild("Symbol");
//   mark->AddComponent<engine::MeshRenderer>();
//   RingSymbol* symbol = mark->AddComponent<RingSymbol>();
//   symbol->SetColour(ObjectType::RedObject);   // the star, drawn while the switch is on

#include <cstdint>

#include "engine/core/Component.h"
#include "game/gameplay/ObjectType.h"
#include "game/visuals/RingSymbolShapes.h"

namespace engine {
class MeshRenderer;
}

class RingSymbol : public engine::Component {
public:
    RingSymbol();
    ~RingSymbol() override;
    RingSymbol(const RingSymbol&) = delete;
    RingSymbol& operator=(const RingSymbol&) = delete;

    // Takes the colour's mark; ObjectType::None draws nothing.
    void SetColour(ObjectType colour);
    ObjectType colour() const { return colour_; }
    RingSymbolShape shape() const { return RingSymbolShapeOf(colour_); }
    // Drawn whenever its ring is on the board: the switch is on and the ring has a colour.
    bool isShown() const;

    void OnCreated() override { Apply(); }

private:
    friend class RingSymbols;
    engine::MeshRenderer* renderer() const;
    void Apply();

    ObjectType colour_ = ObjectType::None;
    int32_t slot_ = -1;
};
