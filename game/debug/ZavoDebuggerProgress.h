#pragma once
// A named progress bar of the debug canvas: a slider showing a value out of a maximum, with an
// optional title "<name> :" on its left.
//
//   progress->Setup("Loading", 10, 7.5f, true);   // maximum first, then the value
//   progress->SetValue(9);

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class ZavoDebuggerProgress : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> title;

    // The maximum is set before the value, so a value above the old maximum is not cut to it.
    // The title shows objectName + " :" and is active exactly when showTitle.
    void Setup(std::string_view objectName, float maxValue, float value, bool showTitle);
    void SetValue(float value);
    void SetMaxValue(float maxValue);

    // The bar spans the whole width while the title is hidden, the part right of it otherwise.
    void FitBarToTitle();

private:
    std::string titleLine;
};
