/*
 * Connects the level editor's board to the screen. EditorFraming moves the camera so that the
 * stage fits the part of the board area left free by the overlays, and BoardTouch draws the pillar
 * numbers and turns clicks and drags into calls on the editor. The two meet in the editor's
 * dragging flag: BoardTouch sets it, and framing holds still until it clears, so the ground does
 * not move under the pointer.
 */
#include "game/ui/authoring/AuthoringView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/PieceShapes.h"
#include "game/gameplay/authoring/LevelCreatorBaseObject.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"
#include "game/ui/authoring/LevelEditor.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The span always in view, so one pillar does not fill the board and a drag does not refit.
constexpr Vec3 kDefaultMin{-3.3f, 0, -1.1f};
constexpr Vec3 kDefaultMax{3.3f, 0, 1.1f};
constexpr float kDegrees = 3.14159265f / 180;

// Starts from the default span and only grows it. Each pillar is padded by the outer radius of a
// ring: if that were 0.5, a pillar at x = 3 would push max.x from 3.3 to 3.5. The height has a
// floor of four segment steps, so low pillars do not pull the camera in.
void StageBounds(const LevelEditor& editor, Vec3& min, Vec3& max) {
    min = kDefaultMin;
    max = kDefaultMax;
    max.y = PillarShape::kSegmentStart + PillarShape::kSegmentStep * 4;
    for (const LevelCreatorBaseObject* p : editor.pillars()) {
        const Vec3 at = p->node()->position();
        const float r = RingShape::kRadius + RingShape::kTube;
        min = {std::min(min.x, at.x - r), 0, std::min(min.z, at.z - r)};
        max = {std::max(max.x, at.x + r), std::max(max.y, LevelEditor::PillarHeight(*p)),
               std::max(max.z, at.z + r)};
    }
}

}  // namespace

void EditorFraming::OnLateUpdate() {
    if (!editor || !board || editor->dragging()) return;
    // The rectangles below are read straight after this, so the canvas is laid out for the current
    // screen size first.
    if (auto* canvas = board->GetComponentInParent<engine::ui::Canvas>())
        canvas->Rebuild(engine::Screen::width(), engine::Screen::height());
    const auto* rt = board->GetComponent<engine::ui::RectTransform>();
    engine::ui::Rect screen = rt->screenRect();
    // The status pill takes the bottom of the board area,
    if (const engine::Node* pill = board->Find("AuthorStatusPill")) {
        const engine::ui::Rect p = pill->GetComponent<engine::ui::RectTransform>()->screenRect();
        // Screen y grows upward, so this is the distance from the board's bottom to the pill's
        // top. A board at y 0 with height 1000 and a pill at y 20 with height 80 reserve 100,
        // leaving 900 from y 100. The clamp never gives up more than half.
        const float reserve = std::clamp(p.y + p.height - screen.y, 0.0f, screen.height * 0.5f);
        screen.y += reserve;
        screen.height -= reserve;
    }
    // And the hint card its top.
    if (const engine::Node* hint = board->Find("AuthorHint")) {
        const engine::ui::Rect h = hint->GetComponent<engine::ui::RectTransform>()->screenRect();
        // The free area now ends at the hint's lower edge: with y 100 and a hint at 850, the
        // height becomes 750. At least half the remaining height is kept.
        screen.height = std::clamp(h.y - screen.y, screen.height * 0.5f, screen.height);
    }
    if (screen.width <= 1 || screen.height <= 1) return;
    Vec3 min, max;
    StageBounds(*editor, min, max);
    // Fitting is skipped while its inputs match the last fit. The screen size is among them
    // because the projection depends on it even when the board's rectangle stays the same.
    if (screen.x == fittedRect.x && screen.y == fittedRect.y && screen.width == fittedRect.width &&
        screen.height == fittedRect.height && min == fittedMin && max == fittedMax &&
        fittedWidth == engine::Screen::width() && fittedHeight == engine::Screen::height())
        return;
    Fit(screen, min, max);
}

// Finds the camera position by repeated correction: place the camera, project the box's eight
// corners, compare their extent with the rectangle, then adjust distance and sideways shift.
// Perspective makes the parts depend on each other, so one pass would not settle it.
void EditorFraming::Fit(const engine::ui::Rect& screen, Vec3 min, Vec3 max) {
    fittedRect = screen;
    fittedMin = min;
    fittedMax = max;
    fittedWidth = engine::Screen::width();
    fittedHeight = engine::Screen::height();
    auto* camera = node()->GetComponent<engine::Camera>();
    if (!camera) return;
    node()->SetEulerAngles({kPitch, 0, 0});
    const Vec3 forward = node()->forward(), right = node()->right(), up = node()->up();
    const Vec3 target{(min.x + max.x) * 0.5f, max.y * 0.35f, (min.z + max.z) * 0.5f};
    const Vec3 corners[8] = {{min.x, 0, min.z},     {max.x, 0, min.z},     {min.x, 0, max.z},
                             {max.x, 0, max.z},     {min.x, max.y, min.z}, {max.x, max.y, min.z},
                             {min.x, max.y, max.z}, {max.x, max.y, max.z}};
    float distance = 14, shiftX = 0, shiftY = 0;
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * kDegrees);
    for (int step = 0; step < 12; ++step) {
        node()->SetPosition(target - forward * distance + right * shiftX + up * shiftY);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const Vec3& c : corners) {
            const Vec3 s = camera->WorldToScreenPoint(c);
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
        // Above 1 the stage is too big for 90% of the width or 86% of the height, whichever is
        // tighter; below 1 there is room to move closer.
        const float need =
            std::max((x1 - x0) / (screen.width * 0.9f), (y1 - y0) / (screen.height * 0.86f));
        // The height visible at this distance divided by the screen's pixels. With a 36 degree
        // lens, distance 14 and 1920 pixels, one pixel is about 0.0047 units.
        const float worldPerPixel =
            2 * distance * tanHalf / static_cast<float>(std::max(1, engine::Screen::height()));
        const float cx = screen.x + screen.width * 0.5f;
        const float cy = screen.y + screen.height * 0.5f;
        // If the stage sits left of the rectangle's centre, the camera moves left, which carries
        // the stage right on screen. The vertical shift works the same way.
        shiftX -= (cx - (x0 + x1) * 0.5f) * worldPerPixel;
        shiftY -= (cy - (y0 + y1) * 0.5f) * worldPerPixel;
        // Only 65% of the correction is taken to damp the steps: a need of 1.2 multiplies the
        // distance by 1.13, and a need of 1 leaves it alone.
        distance = std::clamp(distance * (0.35f + 0.65f * need), 3.0f, 200.0f);
    }
    if (mat) {
        // Just below y = 0, so that surfaces on the floor do not share its plane. The extra 1.6
        // leaves 0.8 units around the stage on every side.
        mat->SetPosition({(min.x + max.x) * 0.5f, -0.01f, (min.z + max.z) * 0.5f});
        mat->SetLocalScale({max.x - min.x + 1.6f, 1, max.z - min.z + 1.6f});
    }
}

// Creates the badges once and hidden; OnLateUpdate shows as many as there are pillars. Pillars
// beyond the size of numbers_ get no badge.
void BoardTouch::OnStarted() {
    for (size_t i = 0; i < numbers_.size(); ++i) {
        engine::Node* n =
            UiBuild::At(node(), "AuthorPillarNumber" + std::to_string(i + 1), {0, 0}, {64, 64});
        numbers_[i].node = n;
        numbers_[i].badge = UiBuild::Sprite(n, "circle", UiTheme::kInk);
        numbers_[i].badge->SetRaycastTarget(false);
        engine::Node* t = UiBuild::Centered(n, "", {0, 2}, {64, 64});
        numbers_[i].text = UiBuild::Label(t, std::to_string(i + 1), 36, UiTheme::kWhite);
        n->SetActive(false);
    }
    // Drawn under the status pill, which was built first.
    if (engine::Node* pill = node()->Find("AuthorStatusPill"))
        pill->SetSiblingIndex(static_cast<int>(node()->childCount()) - 1);
}

void BoardTouch::OnLateUpdate() {
    if (!editor) return;
    engine::Camera* camera = engine::Camera::main();
    const auto* rt = node()->GetComponent<engine::ui::RectTransform>();
    const auto& pillars = editor->pillars();
    for (size_t i = 0; i < numbers_.size(); ++i) {
        Number& n = numbers_[i];
        if (!n.node) continue;
        const bool shown = camera && i < pillars.size();
        // State, position and colour are compared before being set, so a badge that has not
        // changed is not written to every frame.
        if (n.node->activeSelf() != shown) n.node->SetActive(shown);
        if (!shown) continue;
        const Vec3 foot = pillars[i]->node()->position() + Vec3{0, 0, -0.75f};
        const Vec3 s = camera->WorldToScreenPoint(foot);
        Vec2 local;
        if (!rt->ScreenToLocal({s.x, s.y}, local)) continue;
        auto* nrt = n.node->GetComponent<engine::ui::RectTransform>();
        // Half of the 64-unit badge is taken off to centre it: a local point of (100, -200) puts
        // the corner at (68, -168).
        const Vec2 at{local.x - 32, local.y + 32};  // placed by its top-left corner
        if (nrt->anchoredPosition() != at) nrt->SetAnchoredPosition(at);
        const bool selected = pillars[i] == editor->selected();
        const engine::Color colour = selected ? UiTheme::kSky : UiTheme::kInk;
        if (n.badge->color() != colour) n.badge->SetColor(colour);
    }
}

// Picks the pillar whose upright line on screen is nearest the point, provided the point is within
// reach. Reach follows the ring's projected width but is at least 24 pixels, so distant pillars
// can still be hit. On a tie the earlier pillar wins.
LevelCreatorBaseObject* BoardTouch::PillarAt(Vec2 screen) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !editor) return nullptr;
    LevelCreatorBaseObject* best = nullptr;
    float bestDistance = 1e9f;
    for (LevelCreatorBaseObject* p : editor->pillars()) {
        const Vec3 base = p->node()->position();
        const Vec3 a = camera->WorldToScreenPoint(base);
        const Vec3 b = camera->WorldToScreenPoint(base + Vec3{0, LevelEditor::PillarHeight(*p), 0});
        const Vec3 side = camera->WorldToScreenPoint(base + Vec3{RingShape::kRadius + 0.15f, 0, 0});
        const float reach = std::max(24.0f, std::fabs(side.x - a.x));
        // Distance from the point to the pillar's upright segment on screen.
        const Vec2 ab{b.x - a.x, b.y - a.y};
        const Vec2 ap{screen.x - a.x, screen.y - a.y};
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        // Clamping keeps the nearest point on the segment. For a pillar from (100, 100) to (100,
        // 300) and a point at (130, 350), t is 1.25, cut to 1, and the distance to the top is
        // about 58. A pillar seen end-on has no length and is measured from its base.
        const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0;
        const Vec2 d{ap.x - ab.x * t, ap.y - ab.y * t};
        const float distance = d.Length();
        if (distance <= reach && distance < bestDistance) {
            bestDistance = distance;
            best = p;
        }
    }
    return best;
}

void BoardTouch::OnPointerClick(const engine::ui::PointerEvent& e) {
    if (!editor) return;
    if (LevelCreatorBaseObject* pillar = PillarAt(e.position))
        editor->TapPillar(pillar);
    else
        editor->SelectPillar(nullptr);
}

namespace {

// Meets the pointer's ray with the plane y = 0. Level or rising rays are refused, which also keeps
// the division away from zero. From height 10 with direction y -0.5, the hit is at 20 along the
// ray.
bool GroundPoint(Vec2 screen, Vec3& out) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    if (ray.direction.y > -1e-4f) return false;
    out = ray.GetPoint(-ray.origin.y / ray.direction.y);
    return true;
}

}  // namespace

void BoardTouch::OnBeginDrag(const engine::ui::PointerEvent& e) {
    // The press position is used because the pointer may already have left the pillar by the time
    // a drag is recognised.
    dragged_ = PillarAt(e.pressPosition);
    Vec3 ground;
    if (!dragged_ || !GroundPoint(e.pressPosition, ground)) {
        dragged_ = nullptr;
        return;
    }
    // Keeps the pillar from jumping to the pointer. Pressed at ground x 1.2, a pillar at x 1 has
    // offset -0.2, so dragging to 2 puts it at 1.8.
    grabOffset_ = dragged_->node()->position() - ground;
    editor->SelectPillar(dragged_);
    editor->SetDragging(true);
}

void BoardTouch::OnDrag(const engine::ui::PointerEvent& e) {
    Vec3 ground;
    // When the pointer's ray misses the ground, the pillar stays where it was last placed.
    if (!dragged_ || !GroundPoint(e.position, ground)) return;
    editor->PlacePillar(dragged_, ground + grabOffset_);
}

// Clears the flag even if no pillar was grabbed; framing may then refit to the new layout.
void BoardTouch::OnEndDrag(const engine::ui::PointerEvent&) {
    dragged_ = nullptr;
    if (editor) editor->SetDragging(false);
}
