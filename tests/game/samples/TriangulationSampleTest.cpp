// The triangulation sample: the point holder's gizmos, the tester's mesh, dragging a corner in
// the sample's scene, and the scene as `ringmerge --sample triangulation` shows it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/render/MeshRenderer.h"
#include "game/automation/AutomationOptions.h"
#include "game/automation/GameLaunch.h"
#include "game/samples/CornerDragger.h"
#include "game/samples/PointGizmoHandler.h"
#include "game/samples/PolygonTester.h"
#include "game/samples/TriangulationSample.h"
#include "tests/game/automation/HeadlessRun.h"

namespace {

using engine::Vec2;
using Zavo::Utility::Triangulator::PointGizmoHandler;
using Zavo::Utility::Triangulator::PolygonTester;

// Tests the triangulation sample at three levels: its components on a bare scene, its own scene
// driven by the primary pointer, and a headless run with its command line. The corners live in a
// PointGizmoHandler, a PolygonTester reads them through its handler pointer and fills a mesh, and
// the tests compare the two sides. This fixture starts each test on a reset engine with an idle
// pointer and a scene named Bench. The derived fixture loads the sample scene on top and runs
// frames before a corner is converted to a screen position.
class SampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that the frame systems, the pointer and the scene are set up
        // on a fresh engine.
        engine::Engine::Reset();
        automation::InstallFrameSystems();
        engine::PointerInput::Primary().Reset();
        engine::SceneManager::Register("Bench", "Bench", {});
        engine::SceneManager::LoadScene("Bench");
        // A frame of zero seconds runs between the load and the lookup without moving game time.
        engine::Engine::Step(0);
        scene = engine::SceneManager::GetSceneAt(0);
    }
    void TearDown() override {
        // The pointer is reached through a shared Primary(), so a press left over from one test
        // would otherwise be seen by the next.
        engine::PointerInput::Primary().Reset();
        engine::Engine::Reset();
    }

    // Adds a new node on each call, so a test can build several polygons in one scene. The pointer
    // handed back is borrowed from that node.
    PointGizmoHandler* Handler(std::vector<Vec2> corners) {
        auto* handler = scene->CreateNode("Polygon")->AddComponent<PointGizmoHandler>();
        handler->vertices = std::move(corners);
        return handler;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(SampleTest, GizmosAreRedSpheresOfRadiusATenthAtEveryCorner) {
    PointGizmoHandler* handler = Handler({{0, 0}, {2, 0}, {1, 3}});
    // Called directly, so the spheres are there without a frame having run.
    handler->DrawGizmos();
    ASSERT_EQ(handler->gizmoCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const engine::Node* sphere = handler->gizmo(i);
        ASSERT_NE(sphere, nullptr);
        EXPECT_TRUE(sphere->activeSelf());
        EXPECT_EQ(sphere->localPosition(),
                  (engine::Vec3{handler->vertices[i].x, handler->vertices[i].y, 0}));
        const auto* renderer = sphere->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // Extents are half sizes, so the sphere's radius is compared here, not its diameter.
        EXPECT_NEAR(renderer->mesh->bounds().extents.x, 0.1f, 1e-4f);
        EXPECT_EQ(renderer->material->color(), (engine::Color{1, 0, 0, 1}));
    }

    // Corners that move are followed after the frame's updates; corners that go take their
    // sphere with them.
    handler->vertices[2] = {5, 5};
    // One corner of three is left. The other two spheres are switched off rather than removed:
    // gizmo(1) and gizmo(2) are still read below.
    handler->vertices.pop_back();
    handler->vertices.pop_back();
    engine::Engine::Step(1 / 60.f);
    EXPECT_TRUE(handler->gizmo(0)->activeSelf());
    EXPECT_FALSE(handler->gizmo(1)->activeSelf());
    EXPECT_FALSE(handler->gizmo(2)->activeSelf());
    // An empty corner list is valid input and hides the last sphere too.
    handler->vertices.clear();
    handler->DrawGizmos();
    EXPECT_FALSE(handler->gizmo(0)->activeSelf());
}

TEST_F(SampleTest, PointsAndMaterialAreHandedOutAsCopiesAndSet) {
    PointGizmoHandler* handler = Handler({{0, 0}, {1, 0}});
    std::vector<Vec2> points = handler->GetPoints();
    points.push_back({9, 9});
    EXPECT_EQ(handler->vertices.size(), 2u);
    auto material = engine::Material::Unlit({0, 1, 0, 1});
    handler->SetMaterial(material);
    // The handles are compared, so the getter has to give back the material that was set.
    EXPECT_EQ(handler->GetMaterial(), material);
}

TEST_F(SampleTest, TheTesterShowsThePolygonAsOneFlatMeshOnItsNode) {
    PointGizmoHandler* handler = Handler({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    handler->SetMaterial(engine::Material::Lit({0.2f, 0.6f, 0.9f, 1}));
    auto* tester = handler->node()->AddComponent<PolygonTester>();
    // The tester gets its corners through this pointer, so it has to be set before DoTriangulate.
    tester->handler = handler;
    tester->DoTriangulate();

    EXPECT_EQ(tester->vertices2D, handler->vertices);
    EXPECT_EQ(tester->meshMaterial, handler->GetMaterial());
    const auto* renderer = handler->node()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material, handler->GetMaterial());
    const engine::Mesh& mesh = *renderer->mesh;
    EXPECT_EQ(mesh.vertices(),
              (std::vector<engine::Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    // Four corners give two triangles, 3 2 1 and 1 0 3, which share the diagonal from corner 1 to
    // corner 3.
    EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{3, 2, 1, 1, 0, 3}));
    // Clockwise in x-y: the front faces a camera that looks down +Z at it.
    ASSERT_EQ(mesh.normals().size(), 4u);
    EXPECT_NEAR(mesh.normals()[0].z, -1, 1e-5f);
    EXPECT_NEAR(mesh.bounds().extents.x, 0.5f, 1e-5f);

    // Again after a corner moved: the same renderer and mesh, refilled.
    handler->vertices[2] = {2, 2};
    tester->DoTriangulate();
    std::vector<engine::MeshRenderer*> renderers;
    handler->node()->GetComponents(renderers);
    EXPECT_EQ(renderers.size(), 1u);
    // Addresses are compared, so a newly made mesh would fail here even if its contents were
    // right. It also means that the reference taken above still shows the current vertices.
    EXPECT_EQ(renderers[0]->mesh.get(), &mesh);
    EXPECT_EQ(mesh.vertices()[2], (engine::Vec3{2, 2, 0}));
}

TEST_F(SampleTest, TooFewCornersOrNoHandlerMakeAnEmptyMesh) {
    // Zero and two corners are both below the three a triangle needs. The mesh must still exist
    // and carry the corners as vertices, just without triangles.
    for (std::vector<Vec2> corners : {std::vector<Vec2>{}, std::vector<Vec2>{{0, 0}, {1, 1}}}) {
        PointGizmoHandler* handler = Handler(corners);
        auto* tester = handler->node()->AddComponent<PolygonTester>();
        tester->handler = handler;
        tester->DoTriangulate();
        ASSERT_NE(tester->mesh(), nullptr);
        EXPECT_TRUE(tester->mesh()->triangles().empty()) << corners.size() << " corners";
        EXPECT_EQ(tester->mesh()->vertices().size(), corners.size());
    }

    std::vector<std::string> lines;
    // The sink is opened only now and takes messages of every level, so the single line expected
    // below has to come from the orphan.
    engine::ScopedLogSink sink(
        [&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    auto* orphan = scene->CreateNode("Orphan")->AddComponent<PolygonTester>();
    // These corners would make a valid triangle. Without a handler they must be dropped, not cut,
    // so that the tester never shows a polygon nobody supplies.
    orphan->vertices2D = {{0, 0}, {1, 0}, {0, 1}};
    orphan->DoTriangulate();
    EXPECT_TRUE(orphan->vertices2D.empty());
    EXPECT_TRUE(orphan->mesh()->triangles().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "PolygonTester on 'Orphan': no point handler, so no polygon to triangulate");
}

// The sample's own scene, driven frame by frame with the primary pointer.
class SampleSceneTest : public SampleTest {
protected:
    // Loads the sample scene after the base fixture is ready, then finds its handler and tester by
    // type.
    void SetUp() override {
        SampleTest::SetUp();
        RegisterTriangulationSampleScene();
        engine::SceneManager::LoadScene(kTriangulationSampleSceneName);
        engine::Engine::Step(0);
        sample = engine::SceneManager::GetSceneByName(kTriangulationSampleSceneName);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them.
        ASSERT_NE(sample, nullptr);
        handler = sample->FindComponent<PointGizmoHandler>();
        tester = sample->FindComponent<PolygonTester>();
        ASSERT_TRUE(handler && tester);
        driver.RunFrames(2);  // the camera has framed the polygon
    }

    // Takes a corner from the node's space to the world and then through the main camera to the
    // screen. It reads the current corner on each call, so call it again after a drag; a position
    // kept from before shows where the corner was.
    Vec2 ScreenOfCorner(int i) const {
        const Vec2 v = handler->vertices[i];
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(
            handler->node()->TransformPoint({v.x, v.y, 0}));
        return {s.x, s.y};
    }

    engine::Scene* sample = nullptr;
    PointGizmoHandler* handler = nullptr;
    PolygonTester* tester = nullptr;
    engine::HeadlessDriver driver;
};

TEST_F(SampleSceneTest, StartsWithTheStarCutIntoEightTriangles) {
    EXPECT_EQ(handler->vertices, TriangulationSamplePolygon());
    EXPECT_EQ(handler->vertices.size(), 10u);
    // A simple polygon of n corners is cut into n - 2 triangles of three indices each: 10 corners
    // give 8 triangles and 24 indices.
    EXPECT_EQ(tester->mesh()->triangles().size(), 3u * 8);
}

TEST_F(SampleSceneTest, DraggingACornerCarriesItAndCutsThePolygonAgain) {
    engine::PointerInput& pointer = engine::PointerInput::Primary();
    const Vec2 start = ScreenOfCorner(0);
    // Kept from before the drag; a different version afterwards shows that the mesh was filled
    // again.
    const uint32_t version = tester->mesh()->version();
    // Pressed a little beside the corner: the corner keeps that offset to the pointer.
    pointer.Press(start.x + 10, start.y);
    // Press, move and release each get a frame of their own, so that the dragger sees every state
    // of the pointer.
    driver.RunFrames(1);
    auto* dragger = sample->FindComponent<CornerDragger>();
    ASSERT_NE(dragger, nullptr);
    // The dragged corner is given by its index, with -1 while none is held.
    EXPECT_EQ(dragger->draggedCorner(), 0);
    pointer.Move(start.x + 10, start.y + 120);
    driver.RunFrames(1);
    pointer.Release();
    driver.RunFrames(1);
    EXPECT_EQ(dragger->draggedCorner(), -1);

    // The pointer moved by 120 in y alone, so the corner must do the same. Had it jumped to the
    // pointer, x would be off by 10, far more than the tolerance of 0.5.
    const Vec2 now = ScreenOfCorner(0);
    EXPECT_NEAR(now.x, start.x, 0.5f);
    EXPECT_NEAR(now.y, start.y + 120, 0.5f);
    EXPECT_GT(handler->vertices[0].y, TriangulationSamplePolygon()[0].y);
    EXPECT_NE(tester->mesh()->version(), version);
    EXPECT_EQ(tester->mesh()->vertices()[0].y, handler->vertices[0].y);
    EXPECT_EQ(tester->mesh()->triangles().size(), 3u * 8);  // still a simple star
}

TEST_F(SampleSceneTest, APressAwayFromEveryCornerMovesNothing) {
    engine::PointerInput& pointer = engine::PointerInput::Primary();
    const Vec2 corner = ScreenOfCorner(3);
    // The press must land out of reach of all ten corners, not only of corner 3, from which it is
    // measured.
    pointer.Press(corner.x + 200, corner.y + 200);
    driver.RunFrames(1);
    // Moves while still pressed, so a corner picked up by mistake would be carried along and show
    // in the comparison.
    pointer.Move(corner.x + 400, corner.y);
    driver.RunFrames(1);
    pointer.Release();
    driver.RunFrames(1);
    // Compared exactly: with no corner held, none may be written at all.
    EXPECT_EQ(handler->vertices, TriangulationSamplePolygon());
}

// Turns the list of UI entries in a state line into an object keyed by name, so the tests don't
// depend on the order of the list. If two entries share a name, the later one wins. A missing key
// makes at() throw, which fails the test.
nlohmann::json UiByName(const std::string& line) {
    const nlohmann::json state = nlohmann::json::parse(line);
    nlohmann::json byName = nlohmann::json::object();
    for (const auto& entry : state.at("ui")) byName[entry.at("name").get<std::string>()] = entry;
    return byName;
}

TEST(SampleRunTest, TheHeadlessSampleSaysWhatTheCutMadeOfThePolygon) {
    automation::AutomationOptions options;
    options.headless = true;
    options.sample = kTriangulationSampleName;
    options.state = true;
    // The script only waits a tenth of a second. With state switched on, the last line of output
    // is the JSON that is read below.
    automation::test::HeadlessRun run = automation::test::RunHeadless(options, "wait 0.1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json ui = UiByName(automation::test::LastLine(run.out));
    EXPECT_EQ(ui.at("SampleTitle").at("text"), "Triangulation");
    // The readout must agree with the mesh: 8 triangles here are the 24 indices counted in the
    // scene test.
    EXPECT_EQ(ui.at("SampleReadout").at("text"), "10 corners, 8 triangles");
    EXPECT_EQ(ui.at("SampleHint").at("kind"), "text");
}

TEST(SampleRunTest, SamplesAreNamedAndShowNoLevel) {
    automation::AutomationOptions options;
    std::string error;
    // The arguments are passed without a program name in front.
    EXPECT_TRUE(
        automation::ParseOptions({"--headless", "--sample", "triangulation"}, options, error));
    EXPECT_EQ(options.sample, "triangulation");
    EXPECT_EQ(std::string(automation::FirstSceneName(options)), kTriangulationSampleSceneName);
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Each message is matched in full. The last two cases put --sample before and after the option
    // it conflicts with, so the order of the arguments must not matter.
    const Case cases[] = {
        {{"--sample", "mandelbrot"},
         "--sample expects the name of a sample (triangulation), got 'mandelbrot'"},
        {{"--sample"}, "--sample expects a value"},
        {{"--sample", "triangulation", "--level", "2"},
         "--sample shows neither a level nor the gallery: leave out --level, --level-file and "
         "--gallery"},
        {{"--gallery", "--sample", "triangulation"},
         "--sample shows neither a level nor the gallery: leave out --level, --level-file and "
         "--gallery"},
    };
    for (const Case& c : cases) {
        // Fresh options and a fresh error string for each case, so nothing carries over from the
        // one before.
        automation::AutomationOptions o;
        std::string e;
        EXPECT_FALSE(automation::ParseOptions(c.args, o, e)) << c.args[0];
        EXPECT_EQ(e, c.error);
    }
}

}  // namespace
