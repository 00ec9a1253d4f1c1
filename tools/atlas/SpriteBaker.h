#pragma once
// Turns one sprite of the manifest into a distance field: its picture (a PNG drawn from the SVG at
// `oversample` times the sprite's size; coverage is the picture's alpha) or, for the solid sprite,
// a field that is fully inside everywhere, padding included, so plain rectangles sample it flat.

#include <filesystem>
#include <string>

#include "tools/atlas/DistanceField.h"
#include "tools/atlas/Manifest.h"

namespace atlas {

// Texels of the field, padding included: (width + 2 padding) x (height + 2 padding).
bool BakeSprite(const SpriteEntry& sprite, const std::filesystem::path& picture, int oversample,
                int padding, Field& out, std::string& error);

Field SolidField(const SpriteEntry& sprite, int padding);

// Coverage of a picture's alpha, placed inside `margin` empty pixels on every side.
Coverage CoverageWithMargin(const uint8_t* rgba, int width, int height, int margin);

}  // namespace atlas
