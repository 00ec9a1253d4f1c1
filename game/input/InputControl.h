#pragma once
// The base of every control scheme: a full-screen UI element that turns the player's touches into
// the bus's hold start, on-stationary chain and hold finish (Vector3Args: x and y are the axes).
// The input manager prepares its control with Initialize and then turns input on.

#include "engine/core/Component.h"

class InputControl : public engine::Component {
public:
    virtual void Initialize() {}
    virtual void SetInput(bool enabled) { (void)enabled; }
};
