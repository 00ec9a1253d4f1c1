#pragma once
// The material a ring colour is drawn with: a name and its main colour ("_Color"). Kept as plain
// data so the renderer can build its own material from it.

#include <string>

#include "engine/core/Color.h"

struct ColorMaterial {
    std::string Name;
    engine::Color Color;
};
