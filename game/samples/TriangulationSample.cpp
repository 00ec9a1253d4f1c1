/*
 * Builds a scene around a star-shaped polygon that is triangulated, drawn from both sides with its
 * triangle edges, and captioned with the result. The builder fills the corners, runs the first
 * triangulation, then attaches the components that follow the resulting mesh. From then on control
 * lies with late updates: the readout and the back faces compare the mesh's version with the one
 * they last handled, so they redo their work after an edit and not in each frame. The camera
 * distance is worked out afresh in each late update, so it follows a resized screen.
 */
#include "game/samples/TriangulationSample.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Background.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/samples/CornerDragger.h"
#include "game/samples/PointGizmoHandler.h"
#include "game/samples/PolygonTester.h"
#include "game/samples/TriangleWireframe.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"
#include "game/visuals/Palette.h"

namespace {

using engine::Node;
using engine::Vec2;
using Zavo::Utility::Triangulator::PointGizmoHandler;
using Zavo::Utility::Triangulator::PolygonTester;

// Half the width and height of the view kept around the polygon, in its units.
constexpr float kViewHalfWidth = 3.0f;
constexpr float kViewHalfHeight = 3.6f;

// Keeps the camera far enough back for the framed area to fit any screen shape.
class SampleCameraFit : public engine::Component {
public:
    void OnLateUpdate() override {
        const auto* camera = node()->GetComponent<engine::Camera>();
        if (!camera) return;
        // Half the field of view gives the height seen per unit of distance: for 50 degrees,
        // tan(25°) is about 0.466.
        const float tanHalf = std::tan(camera->fieldOfView * 0.5f * engine::kDegToRad);
        // The height is raised to at least 1 so that a screen reporting 0 does not cause a
        // division by zero.
        const float aspect = static_cast<float>(engine::Screen::width()) /
                             static_cast<float>(std::max(engine::Screen::height(), 1));
        // Height and width each ask for a minimum distance, and the larger one satisfies both. At
        // 50 degrees and a 9:16 screen the height needs 3.6 / 0.466 = 7.7 and the width 3 / (0.466
        // * 0.5625) = 11.4, so the width decides. Above an aspect of 3 / 3.6 = 0.83 the height
        // does.
        const float distance =
            std::max(kViewHalfHeight / tanHalf, kViewHalfWidth / (tanHalf * aspect));
        node()->SetLocalPosition({0, 0, -distance});
    }
};

// Says what the triangulation made of the polygon, whenever its mesh changes.
class SampleReadout : public engine::Component {
public:
    engine::Ref<PolygonTester> tester;
    engine::Ref<engine::ui::Text> text;

    // Waits quietly until the tester, the label and the mesh are there, so the order in which they
    // are made does not matter.
    void OnLateUpdate() override {
        const PolygonTester* polygon = tester.Get();
        engine::ui::Text* label = text.Get();
        if (!polygon || !label || !polygon->mesh()) return;
        const engine::Mesh& mesh = *polygon->mesh();
        // shownVersion starts at 0, so a mesh still at version 0 counts as already shown and
        // leaves the label as it was.
        if (mesh.version() == shownVersion) return;
        shownVersion = mesh.version();
        const int corners = static_cast<int>(mesh.vertices().size());
        const int triangles = static_cast<int>(mesh.triangles().size() / 3);
        // A simple polygon of n corners splits into n - 2 triangles: the star's 10 corners give 8,
        // held as 24 indices. The lower bound of 0 keeps an empty mesh from expecting -2. This
        // relies on the mesh having one vertex per corner.
        const int whole = std::max(corners - 2, 0);
        char line[96];
        if (triangles == whole)
            std::snprintf(line, sizeof line, "%d corners, %d triangles", corners, triangles);
        else
            std::snprintf(line, sizeof line, "Edges cross: %d of %d triangles found", triangles,
                          whole);
        label->SetText(line);
        label->SetColor(triangles == whole ? UiTheme::kInk : UiTheme::kBlush);
    }

private:
    uint32_t shownVersion = 0;
};

// The followed mesh with every triangle turned around, so the triangles that face away are
// drawn too: a polygon whose edges cross leaves some (found counter-clockwise, returned as found).
class BackFaces : public engine::Component {
public:
    // Call once, after the component is on its node, since a call adds a renderer there. The mesh
    // made here is separate from the followed one, because the update overwrites it.
    void Follow(engine::MeshRenderer* renderer) {
        followed = renderer;
        shownVersion = 0;
        own = node()->AddComponent<engine::MeshRenderer>();
        own->mesh = std::make_shared<engine::Mesh>();
    }

    void OnLateUpdate() override {
        const engine::MeshRenderer* source = followed.Get();
        engine::MeshRenderer* mine = own.Get();
        if (!source || !source->mesh || !mine) return;
        const engine::Mesh& mesh = *source->mesh;
        // Copied ahead of the version check, so a new material is taken over even when the mesh
        // has not changed.
        mine->material = source->material;
        if (mesh.version() == shownVersion) return;
        shownVersion = mesh.version();
        std::vector<uint32_t> turned = mesh.triangles();
        // Swapping the last two corners reverses the turning direction: 0, 1, 2 becomes 0, 2, 1.
        // The swap is done on a copy, so the source keeps its own order.
        for (size_t t = 0; t + 2 < turned.size(); t += 3) std::swap(turned[t + 1], turned[t + 2]);
        mine->mesh->Clear();
        mine->mesh->SetVertices(mesh.vertices());
        mine->mesh->SetTriangles(std::move(turned));
        // Normals depend on the corners and their order, so they are computed last, from the
        // turned triangles.
        mine->mesh->RecalculateNormals();
    }

private:
    engine::Ref<engine::MeshRenderer> followed;
    engine::Ref<engine::MeshRenderer> own;
    uint32_t shownVersion = 0;
};

// The readout component sits on the canvas node while its text sits inside the card; the two are
// joined through the reference set here. The label starts empty and is filled by the readout's
// late update.
void BuildCaptions(Node* canvasNode, PolygonTester* tester) {
    Node* safe = engine::ui::CreateUiNode(canvasNode, "SampleSafeFrame");
    safe->AddComponent<engine::ui::SafeAreaFitter>();
    Node* top = engine::ui::CreateUiNode(safe, "SampleHeader");
    top->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0, -40},
                                                          {1000, 300});
    Node* card = UiBuild::Panel(top, "SampleCard", {40, 0}, {920, 250}, UiTheme::kPanel);
    // The card is there to be read, so it takes no raycasts and leaves them to what lies behind
    // it.
    card->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    UiBuild::Label(UiBuild::At(card, "SampleTitle", {0, 22}, {920, 90}), "Triangulation",
                   UiTheme::kTitleSize * 0.8f, UiTheme::kInk);
    Node* readoutNode = UiBuild::At(card, "SampleReadout", {0, 112}, {920, 60});
    auto* readout = canvasNode->AddComponent<SampleReadout>();
    readout->tester = tester;
    readout->text = UiBuild::Label(readoutNode, "", UiTheme::kBodySize, UiTheme::kInk);
    UiBuild::Label(UiBuild::At(card, "SampleHint", {0, 180}, {920, 50}),
                   "Drag a red corner to reshape the polygon", UiTheme::kSmallSize,
                   UiTheme::kInkSoft);
}

}  // namespace

std::vector<Vec2> TriangulationSamplePolygon() {
    // Points and notches alternate, starting at the top point, counter-clockwise.
    constexpr int kPoints = 5;
    constexpr float kOuter = 2.5f, kInner = 1.05f;
    std::vector<Vec2> corners;
    for (int i = 0; i < 2 * kPoints; ++i) {
        // Ten steps of 36 degrees, starting at 90. Corner 0 has the outer radius and lands at (0,
        // 2.15); corner 1, at 126 degrees with the inner radius, lands at about (-0.62, 0.50).
        const float angle = engine::kPi * 0.5f + engine::kPi * static_cast<float>(i) / kPoints;
        const float r = i % 2 == 0 ? kOuter : kInner;
        corners.push_back({r * std::cos(angle), r * std::sin(angle) - 0.35f});
    }
    return corners;
}

void BuildTriangulationSample(engine::Scene& scene) {
    Node* cameraNode = scene.CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->AddComponent<engine::Camera>()->fieldOfView = 50;
    cameraNode->AddComponent<SampleCameraFit>();
    cameraNode->AddComponent<engine::Background>()->material =
        engine::Material::Gradient(Palette::kBackgroundTop, Palette::kBackgroundBottom);

    Node* polygon = scene.CreateNode("Polygon");
    auto* handler = polygon->AddComponent<PointGizmoHandler>();
    // The corners go into the handler and the handler into the tester before DoTriangulate, so the
    // first triangulation has the star to work on.
    handler->vertices = TriangulationSamplePolygon();
    handler->SetMaterial(engine::Material::Lit(Palette::kPieces[Palette::kTurquoise]));
    auto* tester = polygon->AddComponent<PolygonTester>();
    tester->handler = handler;
    tester->DoTriangulate();
    handler->DrawGizmos();
    // A child node gives the back faces a renderer of their own while they still move with the
    // polygon.
    polygon->CreateChild("PolygonBack")->AddComponent<BackFaces>()->Follow(tester->meshRenderer());
    polygon->AddComponent<TriangleWireframe>()->Follow(tester->meshRenderer());
    auto* dragger = polygon->AddComponent<CornerDragger>();
    dragger->handler = handler;
    dragger->tester = tester;

    Node* canvasNode = scene.CreateNode("SampleCanvas");
    canvasNode->AddComponent<engine::ui::Canvas>();
    BuildCaptions(canvasNode, tester);
}

// Can be called repeatedly: once the name is registered, further calls change nothing. The scene's
// builder is handed over here, not run.
void RegisterTriangulationSampleScene() {
    if (!engine::SceneManager::IsRegistered(kTriangulationSampleSceneName))
        engine::SceneManager::Register(kTriangulationSampleSceneName,
                                       "Scenes/TriangulationSampleScene", BuildTriangulationSample);
}
