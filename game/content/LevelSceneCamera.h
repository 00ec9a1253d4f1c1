#pragma once
// Keeps the level's camera framing the board on any portrait screen (9:16 up to 9:21 and beyond):
// the lens stays fixed, the camera looks down more steeply on taller screens, and it moves back
// just far enough that every piece (an upright column around a pillar with its rings, or around a
// merge platform) fits the screen's width and the part of the screen below the HUD strip,
// centred in it.
//
//   auto* fit = cameraNode->AddComponent<BoardFraming>();   // next to the engine::Camera
//   fit->columns = BoardFraming::ColumnsOf(levels);        // what must stay in view
//   fit->Fit();   // now; it refits by itself whenever engine::Screen's size changes

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "game/ui/HudSpace.h"

struct LevelData;

class BoardFraming : public engine::Component {
public:
    struct Column {
        engine::Vec3 base;  // centre of its foot
        float radius, height;
        bool operator==(const Column&) const = default;
    };

    std::vector<Column> columns;
    // Degrees the camera looks down from the horizon, on a 9:16 screen and on a 9:21 one (and
    // in between by the screen's shape, held beyond).
    float pitchAt9x16 = 54;
    float pitchAt9x21 = 62;
    float hudFraction = 0.12f;   // top of the screen left free when no HUD reports its space
    float sideMargin = 0.035f;   // of the screen width, left and right
    float bottomMargin = 0.04f;  // of the screen height

    // A column per pillar (with its cap and any rings stacked on it) of every stage of `levels`,
    // each stage standing where the row brings it into view, and one per merge platform with a
    // shrunk ring on it. Pillars of the same size at the same place share a column.
    static std::vector<Column> ColumnsOf(const std::vector<const LevelData*>& levels);
    float pitch() const;  // for the current screen

    // Places the camera for Screen::width() x height().
    void Fit();

    void OnEnabled() override;
    void OnLateUpdate() override;

private:
    int fittedWidth = 0, fittedHeight = 0;
    HudReserve fittedReserve;
    // Scratch of Fit: points around every column, and per point its distance along the view,
    // its height across it, and the inverse of its depth at the distance being tried.
    std::vector<engine::Vec3> outline;
    std::vector<float> along, rise, depth;
};
