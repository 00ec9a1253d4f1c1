#pragma once
// The root of the pooled "+N" amount text; the drop manager fills, pops and shrinks it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

class CurrencyDropText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> TargetText;
};
