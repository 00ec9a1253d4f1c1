#pragma once
// Marks the manager scene's mobile input node; all input handling lives in the input controls.

#include "engine/core/Component.h"

class MobileInputManager : public engine::Component {};
