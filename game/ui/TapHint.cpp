/*
 * Builds the tutorial's tapping hand and keeps its animation going. BuildTapHint creates the
 * nodes, writes one press as an animator state and attaches TapHint. OnEnabled plays that state,
 * and the callback at its end plays it again for as long as the component is active and enabled.
 */
#include "game/ui/TapHint.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAnimator.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"

namespace {

using engine::Ease;
using engine::Vec2;
using engine::ui::UiAnimProperty;

constexpr Vec2 kHintSize{180, 180};
constexpr Vec2 kHandSize{170, 170};
// The index fingertip in the "hand" sprite, as a fraction of its box: the hand's pivot, so the
// press scales about the touched point.
constexpr Vec2 kFingertip{0.39f, 0.94f};
// Where the hand hovers between presses, from the touched point.
constexpr Vec2 kHover{26, -34};

// One press: down, a short hold while the ring bursts out, back up, a rest.
constexpr float kDown = 0.32f, kHold = 0.5f, kUp = 0.82f, kLoop = 1.3f;

}  // namespace

void TapHint::OnEnabled() {
    PlayLoop();
}

// Each pass is a single play whose end starts the next. A hint hidden by then breaks the chain,
// and OnEnabled starts a new one.
void TapHint::PlayLoop() {
    if (engine::ui::UiAnimator* a = animator.Get())
        a->Play(kLoopState, [this] {
            if (isActiveAndEnabled()) PlayLoop();
        });
}

engine::Node* BuildTapHint(engine::Node* parent) {
    engine::Node* hint = engine::ui::CreateUiNode(parent, "TutorialHand");
    hint->GetComponent<engine::ui::RectTransform>()->Place({0, 0}, {0.5f, 0.5f}, {540, 600},
                                                           kHintSize);
    // Switched off before TapHint is added, so it is not enabled until shown, by which time its
    // animator is set.
    hint->SetActive(false);

    engine::Node* glow = UiBuild::Centered(hint, "TutorialHandGlow", {0, 0}, {96, 96});
    engine::ui::Image* glowImage = UiBuild::Sprite(glow, "circle", UiTheme::kWhite);
    glowImage->SetSoftness(0.5f);
    glowImage->SetRaycastTarget(false);
    engine::Node* ring = UiBuild::Centered(hint, "TutorialHandRing", {0, 0}, {150, 150});
    UiBuild::Sprite(ring, "ring", UiTheme::kWhite)->SetRaycastTarget(false);

    engine::Node* press = engine::ui::CreateUiNode(hint, "TutorialHandPress");
    // The pivot is the fingertip, so at position {0, 0} it is the fingertip, not the middle of the
    // hand, that lies on the hint's centre.
    press->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, kFingertip, kHover,
                                                            kHandSize);
    engine::Node* shadow = UiBuild::Centered(press, "TutorialHandShadow", {6, -10}, kHandSize);
    engine::ui::Image* soft = UiBuild::Sprite(shadow, "hand", UiTheme::kShadow);
    soft->SetSoftness(0.35f);
    soft->SetRaycastTarget(false);
    engine::Node* hand = UiBuild::Centered(press, "TutorialHandImage", {0, 0}, kHandSize);
    UiBuild::Sprite(hand, "hand", UiTheme::kWhite)->SetRaycastTarget(false);

    auto* animator = hint->AddComponent<engine::ui::UiAnimator>();
    // The hand is down at 0.32 s, holds to 0.5, is up by 0.82 and rests to 1.3. The repeated keys
    // at kDown keep ring and glow unchanged until contact; then the ring grows from 45 to 172.5
    // units and has faded out by 1.02 s. The hand's first and last keys agree, so the loop has no
    // jump.
    animator->AddState(TapHint::kLoopState)
        .Track(press, UiAnimProperty::AnchoredPosition)
        .Key(0, kHover)
        .Key(kDown, Vec2{0, 0}, Ease::OutQuad)
        .Key(kHold, Vec2{0, 0})
        .Key(kUp, kHover, Ease::InOutQuad)
        .Key(kLoop, kHover)
        .Track(press, UiAnimProperty::Scale)
        .Key(0, 1.0f)
        .Key(kDown, 0.88f, Ease::OutQuad)
        .Key(kHold, 0.88f)
        .Key(kUp, 1.0f, Ease::OutBack)
        .Track(ring, UiAnimProperty::Scale)
        .Key(0, 0.3f)
        .Key(kDown, 0.3f)
        .Key(kUp + 0.2f, 1.15f, Ease::OutCubic)
        .Track(ring, UiAnimProperty::Alpha)
        .Key(0, 0.0f)
        .Key(kDown, 0.0f)
        .Key(kDown + 0.04f, 0.9f)
        .Key(kUp + 0.2f, 0.0f, Ease::InQuad)
        .Track(glow, UiAnimProperty::Alpha)
        .Key(0, 0.0f)
        .Key(kDown, 0.0f)
        .Key(kDown + 0.06f, 0.55f)
        .Key(kUp, 0.0f, Ease::OutQuad)
        .Key(kLoop, 0.0f);
    hint->AddComponent<TapHint>()->animator = animator;
    return hint;
}
