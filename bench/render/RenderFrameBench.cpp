// CPU cost of one rendered frame of a full board at phone resolution, off-screen: 12 pillars with
// segments and caps, 60 rings in seven colours, 7 merge platforms, ground, gradient background,
// contact shadows and a merge burst. Reports draw calls and heap allocations per frame.
// `bench_render --frame FILE.png` also saves the measured frame, to see what was measured.
// Also: the cost of running screen passes that draw nothing.

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/RenderBenchMain.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Background.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenPasses.h"
#include "engine/render/Shapes.h"
#include "game/visuals/Palette.h"

namespace engine {
namespace {

// Draws a fixed board again and again into an off-screen target and charges each frame with the
// CPU time of the whole process. BuildBoard fills the scene when the scene manager loads it, and
// the engine is stepped only before the loop, so each measured frame draws the same state. A
// second benchmark calls the screen passes with callbacks that merely count. This path is shared
// between main, which hands it to the command line handling, and the board benchmark, which writes
// a picture when it is not empty.
std::string framePath;

// Adds up the CPU time of all threads in the process, so work the driver does on its own threads
// is included. Only differences between two calls are used.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Repeated parts share one mesh and one material object, created once up front, instead of getting
// a copy per node.
void BuildBoard(Scene& scene) {
    Node* cam = scene.CreateNode("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 9.5f, -12.5f});
    // Looks from (0, 9.5, -12.5) towards (0, 2, 0): the direction is the target minus the camera's
    // position.
    cam->SetRotation(Quat::LookRotation(Vec3{0, -7.5f, 12.5f}.Normalized()));
    cam->AddComponent<Camera>()->fieldOfView = 45;
    cam->AddComponent<Background>()->material =
        Material::Gradient(Palette::kBackgroundTop, Palette::kBackgroundBottom);

    // Returns the renderer so that the caller can set shadow flags on it. The node keeps the
    // component, and the pointer is only borrowed.
    auto add = [&](const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                   Vec3 at) {
        Node* n = scene.CreateNode(name);
        n->SetPosition(at);
        auto* r = n->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = std::move(material);
        return r;
    };
    add("Ground", Shapes::Plane(120, 120), Material::Lit(Palette::kGround), {0, 0, 0})
        ->receiveShadows = true;

    auto segment = Shapes::Cylinder(0.16f, 0.32f, 24, 0.03f);
    auto cap = Shapes::Capsule(0.2f, 0.4f, 24);
    auto ring = Shapes::Torus(0.42f, 0.14f, 40, 16);
    auto platform = Shapes::Cylinder(0.65f, 0.16f, 40, 0.05f);
    auto pillarMaterial = Material::Lit(Palette::kPillar);
    auto capMaterial = Material::Lit(Palette::kPillarCap);
    auto platformMaterial = Material::Lit(Palette::kPlatform);
    std::vector<std::shared_ptr<Material>> colors;
    for (Color c : Palette::kPieces) colors.push_back(Material::Lit(c));

    // Twelve pillars of five rings use up exactly 60, so a change to either count needs a look at
    // this one.
    int ringsLeft = 60;
    for (int p = 0; p < 12; ++p) {
        // Four pillars to a row; p / 4 is meant to be an integer division, done before the cast.
        // Pillar 5 is column 1 of row 1, at x = -1.25 and z = 1.6.
        const Vec3 base{-3.75f + 2.5f * (p % 4), 0, -1.0f + 2.6f * static_cast<float>(p / 4)};
        const int segments = 6;
        // Segments sit at heights 0.16 to 1.76 in steps of 0.32. The assignment applies to the
        // returned renderer: only the lowest segment casts a shadow.
        for (int s = 0; s < segments; ++s)
            add("Segment", segment, pillarMaterial, base + Vec3{0, 0.16f + 0.32f * s, 0})
                ->castShadows = s == 0;
        add("Cap", cap, capMaterial, base + Vec3{0, 0.32f * segments + 0.1f, 0});
        // The colour index moves on by one per ring, so the five rings of a pillar all differ:
        // pillar 2 gets colours 6, 0, 1, 2 and 3.
        for (int r = 0; r < 5 && ringsLeft > 0; ++r, --ringsLeft) {
            auto* look =
                add("Ring", ring, colors[(p * 3 + r) % 7], base + Vec3{0, 0.15f + 0.3f * r, 0});
            look->castShadows = look->mergeShadowWhenStacked = true;
        }
    }
    for (int k = 0; k < 7; ++k)
        add("Platform", platform, platformMaterial, {-4.5f + 1.5f * k, 0.08f, -3.6f})->castShadows =
            true;
    auto* fx = scene.CreateNode("Merge Explosion")->AddComponent<ParticleSystem>();
    fx->node()->SetPosition({0, 1, -3.6f});
    fx->node()->SetEulerAngles({-90, 0, 0});
    fx->SetExplosion(Palette::kPieces[Palette::kRed]);
    fx->maxParticles = fx->burstCount;
}

void BM_RenderBoardFrame(benchmark::State& state) {
    std::string why;
    Renderer* renderer = RenderDevice::Acquire(&why);
    if (!renderer) {
        state.SkipWithError(why.c_str());
        return;
    }
    const int width = 1080, height = 1920;
    Screen::SetSize(width, height);
    Engine::Reset();
    SceneManager::Register("Board", "Board", BuildBoard);
    SceneManager::LoadScene("Board");
    // The scene has to be built before Camera::main() is read below. No step follows these two, so
    // the merge burst stays at the same moment in all frames.
    Engine::Step(1 / 60.0f);
    Engine::Step(1 / 60.0f);
    RenderTarget target;
    if (!target.Create(width, height, static_cast<int>(state.range(0)))) {
        state.SkipWithError("no 1080x1920 multisampled target");
        return;
    }
    target.Bind();
    Camera* camera = Camera::main();
    renderer->Render(*camera, target.viewport());  // uploads meshes once
    // Waits for the first frame's work to end, so that none of it is charged to the first measured
    // one.
    glFinish();

    size_t allocations = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        bench::AllocationScope scope;
        renderer->Render(*camera, target.viewport());
        // Read before glFinish, so the count covers Render alone, while the CPU time below also
        // includes the wait for the frame to finish.
        allocations += scope.count();
        glFinish();  // the frame is done, rasterised by the driver's threads too
        cpu += ProcessCpuSeconds() - before;
    }
    // Done after the loop, so reading back and encoding cost nothing in the figures. Each run
    // writes to the same path, and the last one's picture remains.
    if (!framePath.empty()) {
        Image image;
        target.Read(image);
        WritePng(framePath, image);
    }
    const RenderStats& stats = renderer->stats();
    state.counters["draw calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    state.counters["shadows"] = stats.shadows;
    // The total is passed in, and kAvgIterations divides it by the number of frames.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["process cpu ms/frame"] =
        benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
    Engine::Reset();
}
// The argument is the sample count given to the target. Wall time decides how many iterations run,
// since the main thread's CPU time would miss the driver's threads.
BENCHMARK(BM_RenderBoardFrame)
    ->ArgName("samples")
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Running the screen passes with nothing to draw: what the frame pays for having them.
void BM_ScreenPassesWithoutGlWork(benchmark::State& state) {
    int calls = 0;
    std::vector<int> ids;
    // With 8 passes the first argument runs 0, 1, 2, 0, 1, 2, 0, 1.
    for (int i = 0; i < state.range(0); ++i)
        ids.push_back(ScreenPasses::Add(i % 3, [&calls](const Viewport&) { ++calls; }));
    size_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        ScreenPasses::DrawAll({0, 0, 1080, 1920});
        allocations += scope.count();
    }
    // The callbacks hold a reference to the local calls, so they must be removed before this
    // function returns.
    for (int id : ids) ScreenPasses::Remove(id);
    benchmark::DoNotOptimize(calls);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScreenPassesWithoutGlWork)->ArgName("passes")->Arg(8);

}  // namespace
}  // namespace engine

// Without a path the string stays empty and no picture is written.
int main(int argc, char** argv) {
    return engine::bench::RenderBenchMain(argc, argv, engine::framePath);
}
