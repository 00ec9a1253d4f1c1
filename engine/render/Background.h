#pragma once
// The picture behind everything a camera sees: a material drawn over the whole view first, usually
// a vertical gradient whose "_TopColor" and "_BottomColor" a colour theme animates.
//
//   auto* bg = cameraNode->AddComponent<engine::Background>();
//   bg->material = engine::Material::Gradient(top, bottom);
//
// The first live background is used; without one the view is cleared to Background::clearColor.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LiveList.h"
#include "engine/render/Material.h"

namespace engine {

class Background : public Component {
public:
    std::shared_ptr<Material> material;

    static inline Color clearColor = Color::Hex(0x202838);
    static Background* current() {
        return list().items().empty() ? nullptr : list().items().front();
    }

    void OnEnabled() override { list().Add(this, liveSlot_); }
    void OnDisabled() override { list().Remove(liveSlot_); }
    ~Background() override { list().Remove(liveSlot_); }

private:
    friend class detail::LiveList<Background>;
    static detail::LiveList<Background>& list();
    int32_t liveSlot_ = -1;
};

}  // namespace engine
