#pragma once
// Shrinks a fixed-size UI node (a card with what belongs around it) so it stays whole inside the
// safe area of any screen, landscape phones included; it never grows it past its own size.
// Follows the screen and the safe area from the moment it is shown.
//
//   Node* fit = UiBuild::Centered(safeFrame, "SettingsFit", {0, 0}, {900, 1040});
//   fit->AddComponent<FitToScreen>()->size = {900, 1040};

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class FitToScreen : public engine::Component {
public:
    engine::Vec2 size{1080, 1920};  // canvas units the content needs
    float margin = 0.96f;           // of the safe area's width and height it may take

    void OnEnabled() override { Fit(); }
    void OnLateUpdate() override { Fit(); }
    void Fit();
};
