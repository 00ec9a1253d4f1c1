#pragma once
// The editor's board: the camera that keeps the stage being edited framed inside the board area
// of the panel, and the touch surface over it. A tap picks the pillar under it (the editor then
// stacks the chosen colour or selects it); a drag that starts on a pillar slides it over the
// ground. Each pillar carries its build-order number, AuthorPillarNumber1..12, under its foot.
//
//   auto* framing = cameraNode->AddComponent<EditorFraming>();
//   framing->editor = editor;  framing->board = boardArea;  framing->mat = groundMat;

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiGeometry.h"

class LevelEditor;
class LevelCreatorBaseObject;

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

class EditorFraming : public engine::Component {
public:
    static constexpr float kPitch = 50;  // degrees the camera looks down
    LevelEditor* editor = nullptr;
    engine::Node* board = nullptr;  // the panel's board area
    engine::Node* mat = nullptr;    // the ground under the stage, sized with the framing

    void OnLateUpdate() override;
    // Places the camera so the stage's pillars (or the default span when it has few) fill the
    // board area's screen rectangle.
    void Fit(const engine::ui::Rect& screen, engine::Vec3 min, engine::Vec3 max);

private:
    engine::ui::Rect fittedRect{0, 0, -1, -1};
    engine::Vec3 fittedMin, fittedMax;
    int fittedWidth = 0, fittedHeight = 0;
};

class BoardTouch : public engine::Component, public engine::ui::PointerHandler {
public:
    LevelEditor* editor = nullptr;

    // The pillar of the stage being edited under this screen point, if any.
    LevelCreatorBaseObject* PillarAt(engine::Vec2 screen) const;

    void OnPointerClick(const engine::ui::PointerEvent& e) override;
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const engine::ui::PointerEvent& e) override;
    void OnDrag(const engine::ui::PointerEvent& e) override;
    void OnEndDrag(const engine::ui::PointerEvent& e) override;
    bool dragging() const { return dragged_ != nullptr; }

    void OnStarted() override;
    void OnLateUpdate() override;  // the pillar numbers follow their pillars

private:
    LevelCreatorBaseObject* dragged_ = nullptr;
    engine::Vec3 grabOffset_;
    struct Number {
        engine::Node* node = nullptr;
        engine::ui::Image* badge = nullptr;
        engine::ui::Text* text = nullptr;
    };
    std::array<Number, 12> numbers_{};
};
