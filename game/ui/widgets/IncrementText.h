#pragma once
// A label that counts from one number to another on unscaled time, showing whole numbers
// (truncated toward zero) between a fixed text before and after them.
//
//   auto* score = node->AddComponent<IncrementText>();
//   score->Configure(label, 0.6f, engine::Ease::OutQuad, "x", "");
//   score->SetValue(0, 250);    // "x0" ... "x249" ... "x250"
//
// Updating the label allocates nothing: the text is put together in a buffer sized when the
// texts are configured, and the label keeps its own capacity.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Text;
}

class IncrementText : public engine::Component {
public:
    // Replaces a count under way, which stops where it stands.
    void SetValue(float from, float to);

    // Authoring: the label, the count's length in seconds and ease, and the texts around it.
    void Configure(engine::ui::Text* label, float seconds, engine::Ease countEase,
                   std::string textBefore, std::string textAfter);
    bool counting() const { return incrementTween.IsActive(); }

private:
    void Show(float x);

    engine::Ref<engine::ui::Text> myText;
    float duration = 0.6f;
    engine::Ease ease = engine::Ease::OutQuad;
    std::string before;
    std::string after;
    engine::Tween incrementTween;
    std::string shown;  // before + digits + after, reused
};
