/*
 * Chooses an ink for each ring colour and keeps one mesh and one material per colour. The ink is
 * whichever of two candidates contrasts more with the ring, measured on linear light. The tables
 * are filled on first use and handed out by reference, so rings of one colour share the same
 * objects.
 */
#include "game/visuals/RingSymbolLooks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/visuals/Palette.h"
#include "game/visuals/RingSymbolMesh.h"
#include "game/visuals/RingSymbolShapes.h"

namespace {

constexpr engine::Color kLightInk = engine::Color::Hex(0xFFFDF6);
constexpr engine::Color kDarkInk = engine::Color::Hex(0x141833);
constexpr float kDarkInkOwnColour = 0.3f;  // of the ring's colour in a dark ink

// The sRGB decoding curve: display values are not proportional to light, and the weights in
// Luminance apply to light.
float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(engine::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

int IndexOf(ObjectType colour) {
    const int index = static_cast<int>(colour);
    // Values outside the colour range fall to 0, the slot that both tables leave null, so they are
    // treated like None.
    return index >= 1 && index <= kObjectTypeColourCount ? index : 0;
}

}  // namespace

float ContrastRatio(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, and equal
    // colours give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color RingSymbolInk(ObjectType colour) {
    const int index = IndexOf(colour);
    if (index == 0) return kLightInk;
    const engine::Color ring = Palette::kPieces[index - 1];
    // Takes 30% of the ring's colour: for yellow, the red channel goes from 20 to about 90 of 255.
    // The comparison below uses this mixed ink, not the plain dark one.
    const engine::Color dark = Lerp(kDarkInk, ring, kDarkInkOwnColour);
    return ContrastRatio(ring, kLightInk) >= ContrastRatio(ring, dark) ? kLightInk : dark;
}

const std::shared_ptr<engine::Mesh>& RingSymbolMeshOf(ObjectType colour) {
    static const std::array<std::shared_ptr<engine::Mesh>, kObjectTypeColourCount + 1> kMeshes =
        [] {
            std::array<std::shared_ptr<engine::Mesh>, kObjectTypeColourCount + 1> meshes;
            // Starts at 1 and leaves slot 0 null, which is the answer for None.
            for (int i = 1; i <= kObjectTypeColourCount; ++i) {
                const RingSymbolShape shape = RingSymbolShapeOf(static_cast<ObjectType>(i));
                meshes[i] = BuildRingSymbolMesh(RingSymbolOutline(shape), RingSymbolPlacement{});
            }
            return meshes;
        }();
    return kMeshes[IndexOf(colour)];
}

const std::shared_ptr<engine::Material>& RingSymbolMaterialOf(ObjectType colour) {
    static const std::array<std::shared_ptr<engine::Material>, kObjectTypeColourCount + 1>
        kMaterials = [] {
            std::array<std::shared_ptr<engine::Material>, kObjectTypeColourCount + 1> materials;
            for (int i = 1; i <= kObjectTypeColourCount; ++i) {
                auto m = engine::Material::Lit(RingSymbolInk(static_cast<ObjectType>(i)));
                // A softer sheen than the ring's, so its highlight never swallows the mark.
                m->SetFloat(engine::Material::kSpecular, 0.15f);
                m->SetFloat(engine::Material::kRim, 0.1f);
                materials[i] = std::move(m);
            }
            return materials;
        }();
    return kMaterials[IndexOf(colour)];
}
