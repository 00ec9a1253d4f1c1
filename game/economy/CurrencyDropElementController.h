#pragma once
// The root of a pooled drop element: shows one look, pops up, jumps to the floor beside where it
// started, rests, then hands its amount over to the drop manager (a flying icon or a "+N" text)
// and goes back to the pool.
//
// The rest timer is bound to the element: an element deactivated before it fires (the pool's
// end-of-level reset) hands over nothing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tween.h"
#include "game/economy/CurrencyDropElement.h"

namespace engine {
class Node;
}

class CurrencyDropElementController : public engine::Component {
public:
    static constexpr float kPopUpSeconds = 0.1f;
    static constexpr float kScatter = 1.5f;  // how far it may land from its start in x and z
    static constexpr float kTextScale = 0.75f;

    // One look per CurrencyDropElement value, index = value (authored).
    std::vector<engine::Ref<engine::Node>> dropElements;

    // The element always grows to unit scale; targetScale has no effect here.
    void GetCurrencyDropElement(::CurrencyDropElement currencyDropElement,
                                engine::Vec3 startPosition, float targetScale, int increasingAmount,
                                float currencyEndDelay, bool flyCurrency, int currencyElementId,
                                float jumpPower, float jumpTime);

private:
    void Landed(unsigned drop);
    void HandOver();

    engine::Tween scaleTween;
    engine::Tween jumpTween;
    engine::Timer restTimer;
    float currencyEndDelay = 0;
    bool flyCurrency = false;
    int increasingAmount = 0;
    int currencyElementId = 0;
    unsigned drop = 0;  // numbers each drop, so a finished earlier jump cannot start a rest
};
