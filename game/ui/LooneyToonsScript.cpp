#include "game/ui/LooneyToonsScript.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoleCover.h"
#include "engine/ui/RectTransform.h"
#include "game/events/EventRunner.h"
#include "game/ui/UiTheme.h"

using engine::ui::RectTransform;
using Zavo::Managers::Events::EventRunner;

namespace {

// Open, the hole (radius 1400 units, less the shadow inside its rim) clears the corners of screens
// up to 2.8 times as long as they are wide: the canvas keeps their area at 1080 x 1920 units.
constexpr float kOpenWidth = 2800;
// The shadow's blurred rim spans 0.92 to 1 of the hole's radius.
constexpr float kShadowEdge = 0.52f;
constexpr float kShadowSoftness = 0.02f;

}  // namespace

LooneyToonsScript::LooneyToonsScript(RectTransform* circle) : looneyToonsTransition(circle) {}

void LooneyToonsScript::OnCreated() {
    const RectTransform* circle = looneyToonsTransition.Get();
    if (!circle) {
        engine::Log::Error("LooneyToonsScript on '" + node()->name() +
                           "': no circle element (looneyToonsTransition); it cannot close or open");
        return;
    }
    if (circle->anchorMin().x != circle->anchorMax().x)
        engine::Log::Error("LooneyToonsScript on '" + node()->name() + "': the circle '" +
                           circle->node()->name() +
                           "' stretches with its parent; anchor it on one point so its width is "
                           "its own");
    _ltTransitionWidth = circle->sizeDelta().x;
}

void LooneyToonsScript::CloseTheCircle(float appearTime, bool finishGame) {
    _currentTransitionTween.Kill(/*complete=*/false);
    _currentTransitionTween = TweenWidth(0, appearTime);
    if (!_currentTransitionTween) return;
    _currentTransitionTween.OnComplete([finishGame] {
        if (finishGame)
            EventRunner::LevelFinish();
        else
            EventRunner::LevelRestart();
    });
}

void LooneyToonsScript::OpenTheCircle(float disappearTime) {
    _currentTransitionTween.Kill(/*complete=*/false);
    _currentTransitionTween = TweenWidth(_ltTransitionWidth, disappearTime);
}

engine::Tween LooneyToonsScript::TweenWidth(float to, float duration) {
    RectTransform* circle = looneyToonsTransition.Get();
    if (!circle) return {};
    // The height is read anew at every step: only the width belongs to the transition.
    return engine::Tween::Value(circle->sizeDelta().x, to, duration,
                                [target = looneyToonsTransition](float width) {
                                    if (RectTransform* c = target.Get())
                                        c->SetSizeDelta({width, c->sizeDelta().y});
                                })
        .SetTimeMode(engine::TimeMode::Unscaled)
        .SetLink(this);
}

LooneyToonsScript* BuildCircleTransition(engine::Node* canvasParent) {
    engine::Node* root = engine::ui::CreateUiNode(canvasParent, kCircleTransitionName);
    root->GetComponent<RectTransform>()->Stretch();
    engine::Node* circleNode = engine::ui::CreateUiNode(root, kCircleTransitionCircleName);
    auto* circle = circleNode->GetComponent<RectTransform>();
    circle->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kOpenWidth, kOpenWidth});
    // A soft shadow just inside the rim, under the cover, so the picture sinks into the hole.
    auto* shadow = circleNode->AddComponent<engine::ui::HoleCover>();
    shadow->SetColor(UiTheme::kShadow);
    shadow->SetEdge(kShadowEdge);
    shadow->SetSoftness(kShadowSoftness);
    shadow->SetRaycastTarget(false);
    engine::Node* coverNode = engine::ui::CreateUiNode(circleNode, kCircleTransitionCoverName);
    coverNode->GetComponent<RectTransform>()->Stretch();
    coverNode->AddComponent<engine::ui::HoleCover>()->SetColor(UiTheme::kInk);
    return root->AddComponent<LooneyToonsScript>(circle);
}
