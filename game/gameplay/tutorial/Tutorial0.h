#pragma once
// A tutorial level's pointing hand: on creation it shows the HUD's hint over FirstClickPosition;
// every release of a lifted ring (SelectMovingObject) hides it, and after the first move (and,
// with thirdClick, after the second) it comes back 0.5 s of game time later over the next point.
// A move inside that half second cancels the pending point. The points are world points, turned
// into screen points when the hint is shown.
//
//   engine::Node* n = parent->CreateChild("Tutorial0");
//   n->SetActive(false);                       // fields first: creation shows the first point
//   auto* t = n->AddComponent<Tutorial0>();
//   t->FirstClickPosition = {1.7f, 0.75f, 0};
//   n->SetActive(true);

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/timer/Timer.h"
#include "game/events/EventArgs.h"

namespace engine {
class Node;
}

class Tutorial0 : public engine::Component {
public:
    engine::Vec3 FirstClickPosition;
    engine::Vec3 SecondClickPosition;
    engine::Vec3 thirdClickPosition;
    bool thirdClick = false;

    void OnCreated() override;

    int moves() const { return counter; }

    // The HUD's hint node (MenuManager → GamePanel → TutorialController → TapToTutorial); null
    // when there is no HUD.
    static engine::Node* Hint();
    // Centres the hint's rectangle on the main camera's view of `world` and shows it.
    static void ShowHintAt(engine::Vec3 world);

private:
    void SelectMovingObject(Zavo::Managers::Events::EventArgs* args);
    void ShowLater(engine::Vec3 world);

    int counter = 0;
    engine::Timer timerDisposable;
};
