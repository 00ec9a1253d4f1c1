#pragma once
// The circle transition: a cover closes over the screen through a shrinking circular hole and
// opens again. Closing ends the level the way the loading panel does, with LevelFinish after a
// win and LevelRestart otherwise. Both directions run on real time, so they play on while the
// game's time scale is 0.
//
//   LooneyToonsScript* transition = BuildCircleTransition(canvasNode);   // open, built last
//   transition->CloseTheCircle(0.5f, /*finishGame=*/true);   // LevelFinish 0.5 s later
//   transition->OpenTheCircle(0.5f);                          // back to the open width
//
// Only the circle element's width is animated; its height stays as authored. A new call takes
// over from the running one where it stands, without the old one's ending (an interrupted close
// raises nothing).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

class LooneyToonsScript : public engine::Component {
public:
    // The circle is anchored on one point, so its size delta is its size; its width when the
    // component is created is the open width.
    explicit LooneyToonsScript(engine::ui::RectTransform* circle = nullptr);

    engine::Ref<engine::ui::RectTransform> looneyToonsTransition;

    void OnCreated() override;

    // Closes the circle over `appearTime` seconds, then raises LevelFinish (`finishGame`) or
    // LevelRestart.
    void CloseTheCircle(float appearTime, bool finishGame);
    // Opens the circle to its open width over `disappearTime` seconds.
    void OpenTheCircle(float disappearTime);

    float openWidth() const { return _ltTransitionWidth; }
    bool isRunning() const { return _currentTransitionTween.IsActive(); }

private:
    // The width tween from the circle's current width to `to`; null without a circle.
    engine::Tween TweenWidth(float to, float duration);

    float _ltTransitionWidth = 0;
    engine::Tween _currentTransitionTween;
};

// Names of the built transition's nodes, for scripts and tests.
inline constexpr const char* kCircleTransitionName = "CircleTransition";
inline constexpr const char* kCircleTransitionCircleName = "CircleTransitionCircle";
inline constexpr const char* kCircleTransitionCoverName = "CircleTransitionCover";

// Builds the transition, open, as the last child of `canvasParent` (a node of a canvas, so it
// draws over what that canvas holds): a stretched node with the LooneyToonsScript, and the
// circle: a navy cover with a round hole wide enough to clear any phone or desktop screen, over a
// soft shadow inside the rim. Presses on the cover stop there; presses in the hole go through.
LooneyToonsScript* BuildCircleTransition(engine::Node* canvasParent);
