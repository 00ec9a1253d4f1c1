/*
 * Puts a ColorController on the camera node, built from the shipped palette, the caller's backdrop
 * material and the header's two constants. With no palette it returns null before touching the
 * node.
 */
#include "game/visuals/LevelColorTheme.h"

#include "engine/core/Node.h"
#include "game/visuals/ColorController.h"

ColorController* AddLevelColorTheme(engine::Node& cameraNode,
                                    std::shared_ptr<engine::Material> backdrop) {
    std::shared_ptr<const ColorPalette> palette = ShippedColorPalette();
    if (!palette) return nullptr;
    return cameraNode.AddComponent<ColorController>(std::move(palette), std::move(backdrop),
                                                    LevelColorTheme::kBlockStep,
                                                    LevelColorTheme::kTransitionSpeed);
}
