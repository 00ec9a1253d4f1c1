#pragma once
// A slowly changing colour theme from a palette: the backdrop's two-colour gradient drifts from
// one entry to the next, and every read of BlockColor() steps a block colour along the entries.
// On creation the entries are shuffled into a random cyclic order (no entry keeps its place);
// the backdrop takes a new target every 5 s of game time, and also as soon as its bottom colour
// has arrived. Everything runs on game time: at time scale 0 the theme stands still.
//
//   auto* theme = cameraNode->AddComponent<ColorController>(
//       ShippedColorPalette(),
//       background->material,   // receives "_TopColor" and "_BottomColor"
//       0.1f,                   // delta: blend step per BlockColor() read
//       0.5f);                  // bgTransitionSpeed: per second
//   engine::Color c = theme->BlockColor();
//
// The constructor sets the authored fields, so the component is ready even when its node is live
// already (then it is created inside AddComponent). A palette without entries leaves the
// material alone and says so once.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/visuals/ColorPalette.h"

namespace engine {
class Material;
}

class ColorController : public engine::Component {
public:
    static constexpr double kNextColorSeconds = 5;

    std::shared_ptr<const ColorPalette> colorPalette;  // authored; never modified
    std::vector<ColorBP> colors;                       // working copy, shuffled
    float delta = 0;                                   // step of `time` per BlockColor() read
    float time = 0;                                    // blend within the pairs
    int blockIndexFrom = 0;
    int blockIndexTo = 0;
    std::shared_ptr<engine::Material> backgroundMat;
    float bgTransitionSpeed = 0;  // share of the way to the target per second
    engine::Color bgTopColor;     // shown now
    engine::Color bgBottomColor;
    engine::Color topBGTo;  // targets
    engine::Color bottomBGTo;
    int bgIndexFrom = 0;
    int bgIndexTo = 0;

    ColorController() = default;
    ColorController(std::shared_ptr<const ColorPalette> palette,
                    std::shared_ptr<engine::Material> background, float blockStep,
                    float transitionSpeed)
        : colorPalette(std::move(palette)),
          delta(blockStep),
          backgroundMat(std::move(background)),
          bgTransitionSpeed(transitionSpeed) {}

    // Shuffles the entries and starts the theme over at entry 0.
    void Reset();
    // The backdrop's target moves on to the next pair of entries.
    void nextColor();
    // Steps the blend by delta and gives the block colour there; the first read after Reset is
    // entry 0's exactly. White when there are no entries.
    engine::Color BlockColor();

    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    void Shuffle();
    int NextIndex(int index) const;
    void RetargetBackground();
    engine::Routine NextColorEvery5Seconds();
};
