#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/UiParticleBurst.h"
#include "bench/support/AllocationCounter.h"
#include "tests/engine/ui/UiMotionTestSupport.h"

namespace engine::test {
namespace {

constexpr Vec2 kStart{540, 300};     // the burst's centre on screen
constexpr Vec2 kCounter{150, 1820};  // the counter's centre on screen

// A burst near the bottom of the screen and a coin counter in the top-left corner; the canvas
// maps one reference unit to one pixel.
class UiParticleBurstTest : public UiMotionTest {
protected:
    void SetUp() override {
        UiMotionTest::SetUp();
        Load([this](Node* r) {
            Node* n = ui::CreateUiNode(r, "Burst");
            n->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {0.5f, 0.5f}, {0, 300},
                                                        {100, 100});
            burst = n->AddComponent<ui::UiParticleBurst>(16);
            Node* c = ui::CreateUiNode(r, "Counter");
            counter = c->GetComponent<ui::RectTransform>();
            counter->Place({0, 1}, {0.5f, 0.5f}, {150, -100}, {200, 80});
        });
        ui::UiParticleSettings s;
        s.sprites = {"coin", "star"};
        s.delay = {0, 0.3f};
        s.duration = {0.4f, 0.6f};
        s.rotationSpeed = {-90, 90};
        burst->SetSettings(s);
        burst->SetTarget(counter);
        burst->onParticleArrived = [this](int ordinal) {
            arrivals.push_back(ordinal);
            arrivalFrames.push_back(Time::frameCount());
        };
        burst->onComplete = [this] {
            ++completions;
            completedOnFrame = Time::frameCount();
        };
    }

    const ui::UiParticle* ByOrdinal(int ordinal) const {
        for (size_t i = 0; i < burst->liveCount(); ++i)
            if (burst->particle(i).ordinal == static_cast<uint32_t>(ordinal))
                return &burst->particle(i);
        return nullptr;
    }

    // The centre of each quad in the canvas mesh.
    std::vector<Vec2> QuadCentres() const {
        std::vector<Vec2> out;
        const auto& v = canvas->mesh().vertices();
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            out.push_back({(v[i].x + v[i + 1].x + v[i + 2].x + v[i + 3].x) / 4,
                           (v[i].y + v[i + 1].y + v[i + 2].y + v[i + 3].y) / 4});
        return out;
    }

    // Frames a particle of this delay and flight needs to arrive: the first whole frame at or
    // past the end on the summed frame clock.
    static uint64_t FramesToArrive(const ui::UiParticle& p) {
        double age = 0;
        uint64_t frames = 0;
        while (age - p.delay + 1e-6 < p.duration) {
            age += kFrame;
            ++frames;
        }
        return frames;
    }

    ui::UiParticleBurst* burst = nullptr;
    ui::RectTransform* counter = nullptr;
    std::vector<int> arrivals;
    std::vector<uint64_t> arrivalFrames;
    int completions = 0;
    uint64_t completedOnFrame = 0;
};

TEST_F(UiParticleBurstTest, AllArriveOnTheirFrameAndTheLastOneCompletes) {
    Time::SetTimeScale(0);  // unscaled by default: flies while the game is paused
    ASSERT_EQ(burst->Emit(12), 12);
    const uint64_t emitted = Time::frameCount();
    std::vector<uint64_t> expected(12);
    uint64_t longest = 0;
    for (size_t i = 0; i < burst->liveCount(); ++i) {
        const ui::UiParticle& p = burst->particle(i);
        expected[p.ordinal] = emitted + FramesToArrive(p);
        longest = std::max(longest, FramesToArrive(p));
    }
    const auto early = std::count_if(expected.begin(), expected.end(),
                                     [&](uint64_t f) { return f < emitted + longest; });
    Frames(static_cast<int>(longest) - 1);
    EXPECT_EQ(arrivals.size(), static_cast<size_t>(early));
    EXPECT_EQ(completions, 0);
    Frames(1);
    ASSERT_EQ(arrivals.size(), 12u);
    for (size_t i = 0; i < arrivals.size(); ++i)
        EXPECT_EQ(arrivalFrames[i], expected[arrivals[i]]) << "particle " << arrivals[i];
    std::vector<int> sorted = arrivals;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> ordinals(12);
    std::iota(ordinals.begin(), ordinals.end(), 0);
    EXPECT_EQ(sorted, ordinals);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOnFrame, emitted + longest);
    // The last ones are drawn at the counter on their final frame, then leave.
    EXPECT_GT(canvas->mesh().quadCount(), 0u);
    Frames(30);
    EXPECT_EQ(burst->liveCount(), 0u);
    EXPECT_EQ(canvas->mesh().quadCount(), 0u);
    EXPECT_EQ(completions, 1);
}

// Emits from its own OnUpdate on a chosen frame, so particles can be born in the middle of a frame.
struct EmitOnFrame : Component {
    ui::UiParticleBurst* burst = nullptr;
    uint64_t frame = 0;
    void OnUpdate() override {
        if (burst && Time::frameCount() == frame) burst->Emit(3);
    }
};

// Whether the emit comes from an update that runs before the burst's or after it (updates run in
// the order components came to life), the particles show at the start in that frame and set off
// from the next one.
TEST_F(UiParticleBurstTest, EmittedDuringAFrameSetsOffFromTheNext) {
    auto* before = ui::CreateUiNode(root, "Early")->AddComponent<EmitOnFrame>();
    Node* n = ui::CreateUiNode(root, "Stars");
    n->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {0.5f, 0.5f}, {0, 300}, {100, 100});
    auto* stars = n->AddComponent<ui::UiParticleBurst>(8);
    ui::UiParticleSettings s;
    s.sprites = {"star"};
    s.delay = {0, 0};
    s.duration = {0.25f, 0.25f};
    stars->SetSettings(s);
    stars->SetTargetPoint(kCounter);
    auto* after = ui::CreateUiNode(root, "Late")->AddComponent<EmitOnFrame>();
    Frames(1);  // all three start
    for (EmitOnFrame* trigger : {before, after}) {
        SCOPED_TRACE(trigger == before ? "before" : "after");
        uint64_t completed = 0;
        stars->onComplete = [&] { completed = Time::frameCount(); };
        trigger->burst = stars;
        trigger->frame = Time::frameCount() + 2;
        Frames(2);
        ASSERT_EQ(stars->liveCount(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(stars->particle(i).position, kStart);
            EXPECT_EQ(stars->particle(i).age, 0);
        }
        Frames(20);
        EXPECT_EQ(completed, trigger->frame + 15);  // 0.25 s of 1/60 s frames
        trigger->burst = nullptr;
    }
}

TEST_F(UiParticleBurstTest, GameTimeHoldsThemWhilePaused) {
    burst->SetTimeMode(TimeMode::Game);
    Time::SetTimeScale(0);
    burst->Emit(4);
    Frames(120);
    EXPECT_EQ(arrivals.size(), 0u);
    EXPECT_EQ(burst->liveCount(), 4u);
    Time::SetTimeScale(1);
    Frames(60);
    EXPECT_EQ(arrivals.size(), 4u);
}

// Each flight starts at the start, bends off the straight line and ends exactly on the target,
// where the particle is drawn on its last frame. A rectangle target is followed as it moves.
TEST_F(UiParticleBurstTest, FlightsRunFromTheStartToTheTarget) {
    ui::UiParticleSettings s = burst->settings();
    s.delay = {0, 0};
    burst->SetSettings(s);
    struct Case {
        const char* name;
        bool rectTarget;
        Vec2 point;  // for a point target
    } cases[] = {{"moving rectangle", true, {}}, {"screen point", false, {900, 1500}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrivals.clear();
        if (c.rectTarget) {
            burst->SetTarget(counter);
        } else {
            burst->SetTargetPoint(c.point);
        }
        ASSERT_EQ(burst->Emit(8), 8);
        canvas->Rebuild(kScreenWidth, kScreenHeight);
        const std::vector<Vec2> first = QuadCentres();
        ASSERT_EQ(first.size(), 8u);
        for (Vec2 q : first) {
            EXPECT_NEAR(q.x, kStart.x, 1e-3f);
            EXPECT_NEAR(q.y, kStart.y, 1e-3f);
        }
        Frames(12);  // 0.2 s: every flight is under way
        float farthestOff = 0;
        const Vec2 line = (c.rectTarget ? kCounter : c.point) - kStart;
        for (size_t i = 0; i < burst->liveCount(); ++i) {
            const Vec2 d = burst->particle(i).position - kStart;
            farthestOff =
                std::max(farthestOff, std::fabs(d.x * line.y - d.y * line.x) / line.Length());
        }
        EXPECT_GT(farthestOff, 20);

        Vec2 target = c.point;
        if (c.rectTarget) {
            counter->SetAnchoredPosition({250, -200});  // the counter slides while they fly
            target = {250, 1720};
        }
        std::vector<Vec2> landed;
        burst->onParticleArrived = [&](int ordinal) {
            arrivals.push_back(ordinal);
            const ui::UiParticle* p = ByOrdinal(ordinal);
            ASSERT_NE(p, nullptr);
            landed.push_back(p->position);
        };
        Frames(40);
        ASSERT_EQ(landed.size(), 8u);
        for (Vec2 p : landed) {
            EXPECT_NEAR(p.x, target.x, 1e-3f);
            EXPECT_NEAR(p.y, target.y, 1e-3f);
        }
        counter->SetAnchoredPosition({150, -100});
        Frames(1);
    }
}

// Without a target they burst up, fall away below the start, and complete without arrivals.
TEST_F(UiParticleBurstTest, ConfettiFallsWithoutATarget) {
    burst->ClearTarget();
    ui::UiParticleSettings s = burst->settings();
    s.sprites = {"star"};
    burst->SetSettings(s);
    ASSERT_EQ(burst->Emit(10), 10);
    std::vector<Vec2> ends;
    for (size_t i = 0; i < burst->liveCount(); ++i) ends.push_back(burst->particle(i).end);
    float highest = kStart.y;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        for (size_t i = 0; i < burst->liveCount(); ++i)
            highest = std::max(highest, burst->particle(i).position.y);
    }
    EXPECT_GT(highest, kStart.y + 50);  // they rise first
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(arrivals.size(), 0u);
    for (Vec2 e : ends) {
        EXPECT_LE(e.y, kStart.y - 500);
        EXPECT_GE(e.x, kStart.x - 420);
        EXPECT_LE(e.x, kStart.x + 420);
    }
}

TEST_F(UiParticleBurstTest, SeededRunsRepeat) {
    auto run = [&] {
        Random::Seed(99);
        burst->Emit(10);
        std::vector<float> trace;
        for (int f = 0; f < 60; ++f) {  // the longest flight is 54 frames
            Frames(1);
            for (size_t i = 0; i < burst->liveCount(); ++i) {
                trace.push_back(burst->particle(i).position.x);
                trace.push_back(burst->particle(i).position.y);
                trace.push_back(burst->particle(i).rotation);
            }
        }
        return trace;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

TEST_F(UiParticleBurstTest, ParticlesWaitingOutTheirDelayAreNotDrawn) {
    ui::UiParticleSettings s = burst->settings();
    s.delay = {0.5f, 0.5f};
    burst->SetSettings(s);
    burst->Emit(5);
    canvas->Rebuild(kScreenWidth, kScreenHeight);
    EXPECT_EQ(canvas->mesh().quadCount(), 0u);
    Frames(29);
    EXPECT_EQ(canvas->mesh().quadCount(), 0u);
    Frames(1);
    EXPECT_EQ(canvas->mesh().quadCount(), 5u);
}

// A full pool drops what does not fit, warns once, and takes new particles once it has room.
TEST_F(UiParticleBurstTest, CapacityOverflowDropsTheExcess) {
    burst->SetCapacity(4);
    LogLines log;
    EXPECT_EQ(burst->Emit(10), 4);
    EXPECT_EQ(burst->Emit(3), 0);
    EXPECT_EQ(burst->liveCount(), 4u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("pool of 4"), std::string::npos) << log.lines[0];
    Frames(60);
    EXPECT_EQ(arrivals.size(), 4u);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(burst->Emit(4), 4);

    burst->SetCapacity(2);  // keeps what fits
    EXPECT_EQ(burst->liveCount(), 2u);
    burst->SetCapacity(0);
    EXPECT_EQ(burst->Emit(5), 0);
    Frames(5);
    EXPECT_EQ(burst->liveCount(), 0u);
}

// Sprite size is in the burst's own units: the canvas scale carries it to pixels, and each quad
// is turned by the particle's rotation. The star is twice as wide as high, plus 2 texels of
// padding per side (16 x 8 texels), so its padded quad spans 1.25 x its width.
TEST_F(UiParticleBurstTest, QuadsAreSizedByTheCanvasAndRotated) {
    struct Case {
        int screenScale;
        float rotation;
        Vec2 bottomEdge;  // first corner to second, pixels
    } cases[] = {{1, 0, {125, 0}}, {1, 90, {0, 125}}, {2, 90, {0, 250}}, {2, 180, {-250, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x" << c.screenScale << " at " << c.rotation);
        ui::UiParticleSettings s = burst->settings();
        s.sprites = {"star"};
        s.delay = {0, 0};
        s.size = {100, 100};
        s.startRotation = {c.rotation, c.rotation};
        s.rotationSpeed = {0, 0};
        s.scale = {1, 1, 1, 0.5f};
        burst->SetSettings(s);
        burst->Clear();
        canvas->Rebuild(kScreenWidth * c.screenScale, kScreenHeight * c.screenScale);
        burst->Emit(1);
        canvas->Rebuild(kScreenWidth * c.screenScale, kScreenHeight * c.screenScale);
        ASSERT_EQ(canvas->mesh().quadCount(), 1u);
        const auto& v = canvas->mesh().vertices();
        EXPECT_NEAR(v[1].x - v[0].x, c.bottomEdge.x, 1e-2f);
        EXPECT_NEAR(v[1].y - v[0].y, c.bottomEdge.y, 1e-2f);
        const Vec2 centre = QuadCentres()[0];
        EXPECT_NEAR(centre.x, kStart.x * c.screenScale, 1e-2f);
        EXPECT_NEAR(centre.y, kStart.y * c.screenScale, 1e-2f);
    }
    EXPECT_FALSE(burst->raycastTarget());
}

TEST_F(UiParticleBurstTest, LifeCurvesShapeScaleAndAlpha) {
    const ui::UiParticleCurve curve{0.2f, 1.4f, 0.6f, 0.25f};
    struct Case {
        float life, value;
    } cases[] = {{-1, 0.2f},     {0, 0.2f}, {0.125f, 0.8f}, {0.25f, 1.4f},
                 {0.625f, 1.0f}, {1, 0.6f}, {2, 0.6f}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.life), c.value, 1e-5f) << c.life;

    // Alpha over life reaches the vertex colour, times the particle's and the graphic's colour.
    ui::UiParticleSettings s = burst->settings();
    s.delay = {0, 0};
    s.duration = {1, 1};
    s.alpha = {1, 1, 0, 0.5f};
    s.colorA = s.colorB = Color{1, 1, 1, 0.8f};
    burst->SetSettings(s);
    burst->SetColor({1, 1, 1, 0.5f});
    burst->Emit(1);
    Frames(45);  // 0.75 of its life: alpha 0.5
    ASSERT_EQ(canvas->mesh().quadCount(), 1u);
    EXPECT_NEAR(canvas->mesh().vertices()[0].a, std::lround(0.5f * 0.8f * 0.5f * 255), 1);
}

TEST_F(UiParticleBurstTest, UpdatingAndDrawingDoNotAllocate) {
    burst->SetCapacity(48);
    burst->Emit(48);
    Frames(2);  // first frames may size the canvas's lists and resolve sprites
    arrivals.reserve(128);
    arrivalFrames.reserve(128);
    engine::bench::AllocationScope scope;
    Frames(60);
    EXPECT_EQ(completions, 1);
    burst->Emit(48);  // a second burst into the same pool
    Frames(60);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(arrivals.size(), 96u);
    EXPECT_EQ(scope.count(), 0u);
}

}  // namespace
}  // namespace engine::test
