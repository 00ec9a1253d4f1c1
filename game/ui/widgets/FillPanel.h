#pragma once
// A fill bar: an image whose fill amount shows a share from 0 to 1. Panels with a bar derive
// from it to add their own look.
//
//   auto* bar = node->AddComponent<FillPanel>();
//   bar->fillImage = filledImage;   // an Image of type Filled
//   bar->SetFill(0.25f);

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

class FillPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Image> fillImage;

    virtual void SetFill(float fillAmount);
};
