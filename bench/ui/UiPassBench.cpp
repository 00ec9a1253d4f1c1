// CPU cost of the UI's share of a frame at phone resolution, off-screen: layout of every canvas
// and the UI pass's draw. Two canvases: a level HUD of about 60 elements (sliced panels, icons,
// counters, buttons, boosters) over a gallery of every element kind (image types and fills,
// text with outline, shadow, wrapping and best fit, button, toggles, slider, a faded group).
// counter:0: nothing changes; counter:1: the HUD's coin counter changes every frame, so that
// canvas is refilled and uploaded again. Reports the main thread's CPU time in layout and in the
// draw (with a software driver most of the draw's is the driver binning the quads), the
// process's CPU time including the driver finishing the frame, quads, draw calls, uploads and
// heap allocations per frame (they should read 0). Uses the baked atlas when it is built, else a
// stand-in of the same sprite names (the label says which).
// `bench_ui --frame FILE.png` also saves the last measured frame.

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "bench/support/RenderBenchMain.h"
#include "bench/support/AllocationCounter.h"
#include "bench/ui/StandInAtlas.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using ui::FillMethod;
using ui::ImageType;
using ui::Text;
using ui::TextAlignment;

std::string framePath;
std::shared_ptr<const ui::Atlas> atlas;
ui::Text* coinCounter = nullptr;

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A node by its top-left corner in reference units, y down from the parent's top edge.
Node* At(Node* parent, Vec2 topLeft, Vec2 size) {
    Node* n = ui::CreateUiNode(parent, "Element");
    n->GetComponent<ui::RectTransform>()->Place({0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size);
    return n;
}

ui::Image* Sprite(Node* parent, const char* sprite, Vec2 topLeft, Vec2 size, Color color,
                  ImageType type = ImageType::Simple) {
    auto* image = At(parent, topLeft, size)->AddComponent<ui::Image>(sprite);
    image->SetColor(color);
    image->SetType(type);
    return image;
}

Text* Label(Node* parent, const char* text, Vec2 topLeft, Vec2 size, float fontSize,
            Color color = Color::White()) {
    auto* label = At(parent, topLeft, size)->AddComponent<Text>(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(TextAlignment::MiddleCenter);
    return label;
}

ui::Canvas* AddCanvas(Scene& scene, const char* name, int sortOrder) {
    auto* canvas = scene.CreateNode(name)->AddComponent<ui::Canvas>();
    canvas->SetSortOrder(sortOrder);
    canvas->SetAtlas(atlas);
    return canvas;
}

const Color kPanel = Color::Hex(0x3B2F6B), kGold = Color::Hex(0xF5B83D),
            kSky = Color::Hex(0x5CC8F0), kShadow = {0, 0, 0, 0.35f};

void BuildHud(Scene& scene) {
    Node* hud = AddCanvas(scene, "HUD", 10)->node();
    // Top bar: coins, level, moves, pause and settings.
    Sprite(hud, "panel", {0, 8}, {1080, 200}, kShadow, ImageType::Sliced)->SetSoftness(0.4f);
    Sprite(hud, "panel", {0, 0}, {1080, 200}, kPanel, ImageType::Sliced);
    Sprite(hud, "button", {30, 50}, {300, 100}, Color::Hex(0x241C45), ImageType::Sliced);
    Sprite(hud, "coin", {40, 60}, {80, 80}, kGold);
    coinCounter = Label(hud, "0", {130, 50}, {190, 100}, 64);
    coinCounter->SetOutline(Color::Hex(0x241C45), 3);
    Label(hud, "Level 12", {360, 30}, {360, 80}, 60)->SetShadow(kShadow, {0, -4});
    Sprite(hud, "button", {400, 110}, {280, 70}, Color::Hex(0x241C45), ImageType::Sliced);
    Label(hud, "Moves", {410, 110}, {150, 70}, 36, kSky);
    Label(hud, "27", {560, 110}, {110, 70}, 48);
    for (int i = 0; i < 2; ++i) {
        const float x = 760 + 150.0f * i;
        Sprite(hud, "button", {x, 50}, {120, 120}, kSky, ImageType::Sliced);
        Sprite(hud, i ? "gear" : "restart", {x + 20, 70}, {80, 80}, Color::White());
    }
    // Star progress.
    Sprite(hud, "button", {140, 240}, {800, 40}, Color::Hex(0x241C45), ImageType::Sliced);
    auto* progress = Sprite(hud, "button", {140, 240}, {800, 40}, kGold, ImageType::Filled);
    progress->SetFillMethod(FillMethod::Horizontal);
    progress->SetFillAmount(0.62f);
    for (int i = 0; i < 3; ++i)
        Sprite(hud, "star", {380 + 200.0f * i, 220}, {80, 80}, i < 2 ? kGold : kShadow);
    // A round timer and a combo call-out.
    auto* timer = Sprite(hud, "circle", {900, 320}, {140, 140}, kSky, ImageType::Filled);
    timer->SetFillMethod(FillMethod::Radial360);
    timer->SetFillAmount(0.4f);
    Label(hud, "0:42", {900, 320}, {140, 140}, 40);
    Text* combo = Label(hud, "Combo x3!", {240, 420}, {600, 120}, 90, kGold);
    combo->SetOutline(Color::Hex(0x8A3A00), 5);
    combo->SetShadow(kShadow, {0, -8}, 0.2f);
    // A toast.
    Sprite(hud, "panel", {240, 560}, {600, 110}, Color::Hex(0x241C45), ImageType::Sliced);
    Sprite(hud, "check", {260, 575}, {80, 80}, Color::Hex(0x5FD37A));
    Label(hud, "Stack complete", {350, 560}, {470, 110}, 44);
    // Page dots.
    for (int i = 0; i < 6; ++i)
        Sprite(hud, "circle", {420 + 40.0f * i, 1560}, {24, 24}, i == 2 ? Color::White() : kShadow);
    // Boosters: disc, icon, count.
    for (int i = 0; i < 5; ++i) {
        const float x = 60 + 200.0f * i;
        Sprite(hud, "circle", {x, 1600}, {150, 150}, kPanel);
        Sprite(hud, i % 2 ? "hand" : "sparkle", {x + 30, 1630}, {90, 90}, kGold);
        Label(hud, "3", {x + 100, 1600}, {50, 50}, 36)->SetOutline(kPanel, 2);
    }
    // Bottom bar: four buttons with icon and caption.
    Sprite(hud, "panel", {0, 1780}, {1080, 140}, kPanel, ImageType::Sliced);
    const char* icons[] = {"arrow", "lock", "sound", "music"};
    const char* captions[] = {"Undo", "Hint", "Sound", "Music"};
    for (int i = 0; i < 4; ++i) {
        const float x = 30 + 260.0f * i;
        Sprite(hud, "button", {x, 1800}, {240, 100}, kSky, ImageType::Sliced);
        Sprite(hud, icons[i], {x + 10, 1810}, {80, 80}, Color::White());
        Label(hud, captions[i], {x + 90, 1800}, {140, 100}, 40);
    }
}

void BuildGallery(Scene& scene) {
    Node* gallery = AddCanvas(scene, "Gallery", 0)->node();
    Sprite(gallery, "solid", {0, 0}, {1080, 1920}, Color::Hex(0x1B1530));
    // Images: simple, preserved aspect, sliced, the fills, a soft shadow.
    Sprite(gallery, "star", {60, 700}, {120, 120}, kGold);
    Sprite(gallery, "coin", {200, 700}, {200, 120}, kGold)->SetPreserveAspect(true);
    Sprite(gallery, "panel", {420, 700}, {300, 160}, kPanel, ImageType::Sliced);
    auto* shadowed = Sprite(gallery, "panel", {760, 712}, {260, 160}, kShadow, ImageType::Sliced);
    shadowed->SetSoftness(0.45f);
    shadowed->SetEdge(0.4f);
    Sprite(gallery, "panel", {760, 700}, {260, 160}, kSky, ImageType::Sliced);
    const FillMethod fills[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360,
                                FillMethod::Radial360};
    for (int i = 0; i < 4; ++i) {
        auto* fill = Sprite(gallery, i < 2 ? "button" : "circle", {60 + 250.0f * i, 900},
                            {200, 200}, kSky, ImageType::Filled);
        fill->SetFillMethod(fills[i]);
        fill->SetFillOrigin(i == 3 ? 2 : 0);
        fill->SetFillClockwise(i != 3);
        fill->SetFillAmount(0.3f + 0.15f * i);
    }
    // Text: plain, outlined, shadowed, a wrapped paragraph, best fit.
    Label(gallery, "Plain label", {60, 1130}, {460, 80}, 48);
    Label(gallery, "Outlined", {560, 1130}, {460, 80}, 56)->SetOutline(kPanel, 4);
    Label(gallery, "Shadowed", {60, 1220}, {460, 80}, 56)->SetShadow(kShadow, {0, -6}, 0.25f);
    Text* paragraph = Label(gallery,
                            "Sort the rings by colour: move the top ring onto a pillar whose top "
                            "ring matches, or onto an empty one.",
                            {560, 1220}, {460, 200}, 32);
    paragraph->SetAlignment(TextAlignment::UpperLeft);
    Text* fit = Label(gallery, "Best fit shrinks long words", {60, 1310}, {460, 60}, 60);
    fit->SetBestFit(true);
    fit->SetBestFitRange(16, 60);
    // Widgets: a button, two toggles, a slider.
    ui::Image* buttonImage =
        Sprite(gallery, "button", {60, 1440}, {420, 130}, Color::Hex(0x5FD37A), ImageType::Sliced);
    buttonImage->node()->AddComponent<ui::Button>();
    Label(buttonImage->node(), "Play", {0, 0}, {420, 130}, 64);
    for (int i = 0; i < 2; ++i) {
        ui::Image* box = Sprite(gallery, "button", {540 + 240.0f * i, 1450}, {200, 110}, kPanel,
                                ImageType::Sliced);
        auto* toggle = box->node()->AddComponent<ui::Toggle>();
        ui::Image* check = Sprite(box->node(), "check", {60, 15}, {80, 80}, kGold);
        toggle->SetCheckGraphic(check);
        toggle->SetIsOnWithoutNotify(i == 0);
    }
    ui::Image* track = Sprite(gallery, "button", {60, 1620}, {700, 50}, kPanel, ImageType::Sliced);
    Node* fillNode = ui::CreateUiNode(track->node(), "Fill");
    fillNode->AddComponent<ui::Image>("button")->SetType(ImageType::Sliced);
    Node* handle = ui::CreateUiNode(track->node(), "Handle");
    handle->GetComponent<ui::RectTransform>()->SetSizeDelta({70, 70});
    handle->AddComponent<ui::Image>("circle");
    auto* slider = track->node()->AddComponent<ui::Slider>();
    slider->SetFillRect(fillNode->GetComponent<ui::RectTransform>());
    slider->SetHandleRect(handle->GetComponent<ui::RectTransform>());
    slider->SetValue(0.35f);
    // A half-faded group of its own.
    Node* faded = At(gallery, {60, 1720}, {960, 150});
    faded->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    Sprite(faded, "panel", {0, 0}, {960, 150}, kPanel, ImageType::Sliced);
    Label(faded, "Faded group", {0, 0}, {960, 150}, 56);
}

void BuildScene(Scene& scene) {
    BuildGallery(scene);
    BuildHud(scene);
}

void BM_UiFrame(benchmark::State& state) {
    std::string why;
    if (!RenderDevice::Acquire(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const bool counterChanges = state.range(0) != 0;
    const int width = 1080, height = 1920;
    Screen::SetSize(width, height);
    atlas = ui::Atlas::Default();
    state.SetLabel(atlas ? "baked atlas" : "stand-in atlas");
    if (!atlas) atlas = bench::MakeStandInAtlas();
    Engine::Reset();
    SceneManager::Register("UiBench", "UiBench", BuildScene);
    SceneManager::LoadScene("UiBench");
    Engine::Step(1 / 60.0f);
    RenderTarget target;
    if (!target.Create(width, height, 0)) {
        state.SkipWithError("no 1080x1920 off-screen target");
        return;
    }
    long long coins = 1000;
    auto frame = [&] {
        if (counterChanges) coinCounter->SetNumber(++coins);
        ui::UiSystem::LayoutAll();
        ui::UiRenderer::Draw(target.viewport());
    };
    target.Bind();
    for (int i = 0; i < 5; ++i) frame();  // the atlas and the vertices go up once
    glFinish();

    size_t allocations = 0;
    double layoutCpu = 0, drawCpu = 0, processCpu = 0;
    int uploads = 0;
    for (auto _ : state) {
        const double processBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        glClearColor(0.2f, 0.3f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);  // stands in for the 3D scene under the UI
        const double threadBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        bench::AllocationScope scope;
        if (counterChanges) coinCounter->SetNumber(++coins);
        ui::UiSystem::LayoutAll();
        const double laidOut = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        ui::UiRenderer::Draw(target.viewport());
        allocations += scope.count();
        const double drawn = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        layoutCpu += laidOut - threadBefore;
        drawCpu += drawn - laidOut;
        uploads += ui::UiRenderer::stats().uploads;
        glFinish();
        processCpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore;
    }
    if (!framePath.empty()) {
        Image image;
        target.Read(image);
        WritePng(framePath, image);
    }
    const ui::UiRenderStats& stats = ui::UiRenderer::stats();
    state.counters["quads"] = stats.quads;
    state.counters["draw calls"] = stats.drawCalls;
    state.counters["uploads/frame"] =
        benchmark::Counter(static_cast<double>(uploads), benchmark::Counter::kAvgIterations);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["layout cpu ms"] =
        benchmark::Counter(layoutCpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["draw cpu ms"] =
        benchmark::Counter(drawCpu * 1000, benchmark::Counter::kAvgIterations);
    state.counters["process cpu ms"] =
        benchmark::Counter(processCpu * 1000, benchmark::Counter::kAvgIterations);
    coinCounter = nullptr;
    Engine::Reset();
    ui::UiRenderer::Shutdown();
    atlas.reset();
}
BENCHMARK(BM_UiFrame)
    ->ArgName("counter")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace engine

int main(int argc, char** argv) {
    return engine::bench::RenderBenchMain(argc, argv, engine::framePath);
}
