/*
 * Moves a hint from point to point as the player makes moves. OnCreated shows the first point at
 * once and subscribes to the release event; SelectMovingObject then either asks ShowLater for the
 * next point or cancels the timer and leaves the hint hidden.
 */
#include "game/gameplay/tutorial/Tutorial0.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/app/MainManager.h"
#include "game/gameplay/GameplayServices.h"
#include "game/ui/GamePanel.h"
#include "game/ui/MenuManager.h"
#include "game/ui/TutorialController.h"

namespace {

constexpr double kNextHintDelay = 0.5;

void HideHint() {
    if (engine::Node* hint = Tutorial0::Hint()) hint->SetActive(false);
}

}  // namespace

engine::Node* Tutorial0::Hint() {
    auto* hub = Zavo::Managers::MainManager::Instance();
    ::MenuManager* menus = hub ? hub->MenuManager() : nullptr;
    auto* panel = menus ? menus->GamePanel() : nullptr;
    ::TutorialController* controller = panel ? panel->TutorialController.Get() : nullptr;
    return controller ? controller->TapToTutorial.Get() : nullptr;
}

void Tutorial0::ShowHintAt(engine::Vec3 world) {
    engine::Node* hint = Hint();
    engine::Camera* camera = engine::Camera::main();
    if (!hint || !camera) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    auto* rect = hint->GetComponent<engine::ui::RectTransform>();
    engine::Node* parentNode = hint->parent();
    auto* parent = parentNode ? parentNode->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::Vec2 local;
    // The parent's last layout maps pixels to HUD units (the canvas's scale factor and the safe
    // frame's inset); the hint is anchored at the parent's bottom-left corner.
    if (!rect || !parent || !parent->ScreenToLocal({screen.x, screen.y}, local)) {
        engine::Log::Error("Tutorial0: the hint " + hint->name() +
                           " is not a UI node under a laid-out UI parent");
        return;
    }
    // The anchored position counts from the anchor, not from the parent's origin. With box.x =
    // -540, width 1080 and anchorMin 0, the corner is at -540, so a local x of 100 becomes 640.
    const engine::ui::Rect& box = parent->rect();
    const engine::Vec2 corner{box.x + rect->anchorMin().x * box.width,
                              box.y + rect->anchorMin().y * box.height};
    rect->SetAnchoredPosition(local - corner);
    hint->SetActive(true);
}

void Tutorial0::OnCreated() {
    ShowHintAt(FirstClickPosition);
    GameplayServices::Register(
        EventTypes::SelectMovingObject,
        Zavo::Managers::Events::EventAction::Bind<&Tutorial0::SelectMovingObject>(this),
        /*autoUnregister=*/true);
}

void Tutorial0::SelectMovingObject(Zavo::Managers::Events::EventArgs*) {
    // With thirdClick set, release 0 queues the second point, release 1 queues the third and
    // clears the flag, and later ones only hide the hint. Without it, hiding starts at release 1.
    const int seen = counter++;
    if (seen == 0) {
        ShowLater(SecondClickPosition);
    } else if (thirdClick) {
        thirdClick = false;
        ShowLater(thirdClickPosition);
    } else {
        timerDisposable.Dispose();
        HideHint();
    }
}

void Tutorial0::ShowLater(engine::Vec3 world) {
    HideHint();
    timerDisposable.Dispose();
    // The lambda holds only a copy of the point, as ShowHintAt is static and looks up the hint and
    // camera again when the timer fires.
    timerDisposable = engine::Timer::After(kNextHintDelay, [world] { ShowHintAt(world); });
    timerDisposable.BindTo(this);
}
