/*
 * Renders small scenes into memory and compares single pixels or the renderer's counters with what
 * the scene should give. The fixture supplies the device, scene and camera helpers, and a test
 * typically projects a world point to the screen, renders, then reads the pixel under that point.
 * Projection and image must use the same screen size, so tests that project before rendering set
 * the size first. Colour checks use tolerances or hue rather than exact shades, because lighting
 * changes brightness.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/GL.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shapes.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

constexpr Color kTop = Color::Hex(0x2050C0);
constexpr Color kBottom = Color::Hex(0xF0A040);
// Saturated colours whose hue a probe can tell apart, and a pale ground that shows a shadow.
constexpr Color kRed = Color::Hex(0xE65165);
constexpr Color kGreen = Color::Hex(0x28C600);
constexpr Color kBlue = Color::Hex(0x3F82FD);
constexpr Color kGround = Color::Hex(0xDDD6EE);

using RenderSmokeTest = RenderFixture;

// The off-screen device goes before the process exits, while its driver is still loaded.
class DeviceEnvironment : public ::testing::Environment {
public:
    void TearDown() override { RenderDevice::Shutdown(); }
};
// GoogleTest takes ownership of the environment, so nothing here deletes it. The initialiser
// exists for its side effect: it registers the environment before the tests run.
const auto* const kDeviceEnvironment = ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);

TEST_F(RenderSmokeTest, BackgroundIsAVerticalGradientFromBottomToTop) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    AddBackground(kTop, kBottom);
    Image image = Render(60, 200);
    const float tolerance = 3 / 255.0f;
    // Image rows count from the bottom, so height - 1 is the top row. Pixel centres lie half a row
    // inside the edge: the top one is at 199.5 / 200 of the gradient, well within the tolerance.
    EXPECT_LT(ColorDistance(image.At(30, image.height - 1), kTop), tolerance);
    EXPECT_LT(ColorDistance(image.At(30, 0), kBottom), tolerance);
    EXPECT_LT(ColorDistance(image.At(30, image.height / 2), Lerp(kBottom, kTop, 0.5f)), tolerance);
    // Rows are uniform: it is vertical.
    EXPECT_LT(ColorDistance(image.At(0, 50), image.At(59, 50)), 1 / 255.0f);
}

TEST_F(RenderSmokeTest, RedRingShowsItsColourOnTheTubeAndBackgroundThroughTheHole) {
    Camera* camera = AddCamera({0, 3, -4}, {0, 0, 0});
    AddBackground(kTop, kBottom);
    const Color red = kRed;
    AddRenderer("Ring", Shapes::Torus(0.5f, 0.16f), Material::Lit(red), {0, 0, 0});
    Image image = Render(270, 480);

    struct Probe {
        const char* what;
        Vec3 world;
        bool onRing;
    };
    // The tube's centre line has radius 0.5 and its thickness reaches 0.16 to either side, so the
    // ring spans radii 0.34 to 0.66. The first three probes lie on the centre line, 0.08 falls in
    // the hole and 1.0 falls outside.
    const Probe probes[] = {
        {"left of the tube", {-0.5f, 0, 0}, true},     {"right of the tube", {0.5f, 0, 0}, true},
        {"front of the tube", {0, 0, -0.5f}, true},    {"the hole", {0, 0, 0.08f}, false},
        {"well beside the ring", {1.0f, 0, 0}, false},
    };
    // For kRed (230, 81, 101) the hue is 60 * (-20 / 149 + 6), about 352 degrees, and the
    // saturation is 149 / 230, about 0.65. That hue is close to the wrap at 360, so the probes
    // must be compared through HueDistance, not by plain subtraction.
    float redHue = 0, redSaturation = 0;
    HueSaturation(red, redHue, redSaturation);
    for (const Probe& p : probes) {
        Vec3 s = camera->WorldToScreenPoint(p.world);
        Color c = PixelAt(image, s);
        float hue = 0, saturation = 0;
        HueSaturation(c, hue, saturation);
        // Hue barely means anything on a grey or nearly black pixel, so saturation and the red
        // level need floors of their own.
        bool looksRed = HueDistance(hue, redHue) < 12 && saturation > 0.35f && c.r > 0.4f;
        EXPECT_EQ(looksRed, p.onRing)
            << p.what << " at " << s.x << "," << s.y << ": " << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(RenderSmokeTest, NothingIsDrawnOutsideTheViewport) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    AddBackground(kTop, kBottom);
    // A box filling the whole view: every pixel inside the viewport is covered twice over.
    AddRenderer("Wall", Shapes::Box({40, 40, 1}), Material::Lit(kGreen), {0, 0, 0});

    RenderTarget target;
    ASSERT_TRUE(target.Create(64, 48, 4));
    target.Bind();
    // Magenta fills the whole target first. It is neither the wall's green nor a gradient colour,
    // so a pixel still magenta afterwards was not drawn to.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Viewport viewport{16, 8, 32, 24};
    renderer->Render(*Camera::main(), viewport);
    Image image;
    target.Read(image);

    const Color magenta{1, 0, 1, 1};
    int outsideTouched = 0, insideUntouched = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The viewport is half-open: it holds x from 16 to 47 and y from 8 to 31. Column 48
            // and row 32 already count as outside.
            bool inside = x >= viewport.x && x < viewport.x + viewport.width && y >= viewport.y &&
                          y < viewport.y + viewport.height;
            bool untouched = ColorDistance(image.At(x, y), magenta) < 1 / 255.0f;
            if (inside && untouched) ++insideUntouched;
            if (!inside && !untouched) ++outsideTouched;
        }
    }
    EXPECT_EQ(outsideTouched, 0);
    EXPECT_EQ(insideUntouched, 0);
}

TEST_F(RenderSmokeTest, FrontFacesAreDrawnAndBackFacesCulled) {
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    AddBackground(Color::Black(), Color::Black());
    auto quad = Shapes::Quad(1, 1);  // faces -Z, towards the camera
    auto white = Material::Unlit(Color::White());
    AddRenderer("Facing", quad, white, {-1, 0, 0});
    // The same mesh and material turned half round about Y, so facing is the only thing that can
    // make the two quads differ.
    AddRenderer("Turned away", quad, white, {1, 0, 0})->node()->SetEulerAngles({0, 180, 0});
    // WorldToScreenPoint depends on the screen size, and Render sets it too late for points
    // projected before it.
    Screen::SetSize(120, 120);
    const Vec3 facing = camera->WorldToScreenPoint({-1, 0, 0});
    const Vec3 away = camera->WorldToScreenPoint({1, 0, 0});
    Image image = Render(120, 120);
    EXPECT_GT(PixelAt(image, facing).r, 0.95f);
    EXPECT_LT(PixelAt(image, away).r, 0.05f);
}

TEST_F(RenderSmokeTest, LitTopFacesAreBrighterThanTheUndersideLight) {
    // Seen from above, a box's top takes the key light; were the winding wrong, the inside of
    // its bottom would show instead, lit by the dim ground ambient.
    Camera* camera = AddCamera({0, 4, -3}, {0, 0, 0});
    AddBackground(Color::Black(), Color::Black());
    AddRenderer("Slab", Shapes::Box({2, 0.2f, 2}), Material::Lit(Color::White()), {0, 0, 0});
    Screen::SetSize(160, 160);
    // The slab is 0.2 high and centred on the origin, so y = 0.1 is its top face.
    const Vec3 top = camera->WorldToScreenPoint({0, 0.1f, 0});
    Image image = Render(160, 160);
    EXPECT_GT(PixelAt(image, top).g, 0.8f);
}

TEST_F(RenderSmokeTest, ObjectsOutsideTheViewAreCulledAndRepeatsShareOneDrawCall) {
    AddCamera({0, 0, -8}, {0, 0, 0});
    AddBackground(kTop, kBottom);
    auto ring = Shapes::Torus(0.4f, 0.12f);
    auto red = Material::Lit(kRed);
    auto blue = Material::Lit(kBlue);
    // The reds stand at x = -2.5 to 2.5. From 8 units away a 40-degree view reaches 8 * tan(20),
    // about 2.9, to each side, so even the outermost rings are in view.
    for (int i = 0; i < 6; ++i) AddRenderer("Red", ring, red, {-2.5f + i, 0.8f, 0});
    for (int i = 0; i < 4; ++i) AddRenderer("Blue", ring, blue, {-1.5f + i, -0.8f, 0});
    AddRenderer("Behind the camera", ring, blue, {0, 0, -20});
    AddRenderer("Far to the side", ring, red, {60, 0, 0});
    Render(200, 200);
    const RenderStats& stats = renderer->stats();
    // Only the ring behind the camera and the one at x = 60 are culled, leaving 6 + 4 instances.
    // The background adds a draw call but no instance.
    EXPECT_EQ(stats.culled, 2);
    EXPECT_EQ(stats.instances, 10);
    EXPECT_EQ(stats.drawCalls, 1 + 2);  // background, then one call per material
}

TEST_F(RenderSmokeTest, ContactShadowDarkensTheGroundAroundACastersFoot) {
    Camera* camera = AddCamera({0, 5, -5}, {0, 0, 0});
    AddBackground(kTop, kBottom);
    auto* ground = AddRenderer("Ground", Shapes::Plane(20, 20), Material::Lit(kGround), {0, 0, 0});
    ground->receiveShadows = true;
    // The post is 1 high and centred at 0.5, so its foot stands exactly on the ground at y = 0.
    auto* post = AddRenderer("Post", Shapes::Cylinder(0.3f, 1.0f), Material::Lit(Color::White()),
                             {0, 0.5f, 0});
    Screen::SetSize(240, 240);
    // Ground just in front of the post's foot, and ground far away.
    const Vec3 nearFoot = camera->WorldToScreenPoint({0, 0, -0.33f});
    const Vec3 far = camera->WorldToScreenPoint({2, 0, 1});

    // Both images show the same scene, and only castShadows changes between them, so any
    // difference in a pixel comes from the shadow.
    Image without = Render(240, 240);
    EXPECT_EQ(renderer->stats().shadows, 0);
    post->castShadows = true;
    Image with = Render(240, 240);
    EXPECT_EQ(renderer->stats().shadows, 1);

    auto brightness = [](Color c) { return c.r + c.g + c.b; };
    // Near the foot the ground must lose more than 8 percent of its brightness. The far point is
    // compared exactly, because a shadow must leave ground beyond its reach unchanged.
    EXPECT_LT(brightness(PixelAt(with, nearFoot)), brightness(PixelAt(without, nearFoot)) * 0.92f);
    EXPECT_EQ(brightness(PixelAt(with, far)), brightness(PixelAt(without, far)));
}

TEST_F(RenderSmokeTest, AStackOfCastersLeavesOneShadowAndAFloatingOneItsOwn) {
    AddCamera({0, 5, -5}, {0, 0, 0});
    AddBackground(kTop, kBottom);
    AddRenderer("Ground", Shapes::Plane(20, 20), Material::Lit(kGround), {0, 0, 0})
        ->receiveShadows = true;
    auto disc = Shapes::Cylinder(0.4f, 0.1f);
    auto ring = Shapes::Torus(0.5f, 0.12f);
    auto white = Material::Lit(Color::White());
    // A base with two rings resting on it, and one ring hovering well above the base.
    AddRenderer("Base", disc, white, {0, 0.05f, 0})->castShadows = true;
    // The heights make the parts touch: the base spans 0 to 0.1, ring 0 spans 0.10 to 0.34 and
    // ring 1 spans 0.34 to 0.58. The flying ring starts at 1.38, leaving a gap of 0.8 above the
    // stack.
    MeshRenderer* rings[] = {AddRenderer("Ring 0", ring, white, {0, 0.22f, 0}),
                             AddRenderer("Ring 1", ring, white, {0, 0.46f, 0})};
    MeshRenderer* flying = AddRenderer("Flying", ring, white, {0, 1.5f, 0});
    for (MeshRenderer* r : rings) r->castShadows = r->mergeShadowWhenStacked = true;
    // The merge flag alone casts nothing; castShadows is still off here, so the first render
    // counts the stack only.
    flying->mergeShadowWhenStacked = true;
    Render(120, 120);
    EXPECT_EQ(renderer->stats().shadows, 1);
    flying->castShadows = true;
    Render(120, 120);
    EXPECT_EQ(renderer->stats().shadows, 2);
    // Casters that do not stack keep their own shadows even while resting on another.
    for (MeshRenderer* r : rings) r->mergeShadowWhenStacked = false;
    Render(120, 120);
    // One shadow each for the base, the two rings and the flying ring. The flying one still has
    // its merge flag set, but it rests on nothing.
    EXPECT_EQ(renderer->stats().shadows, 4);
}

TEST_F(RenderSmokeTest, AShadowCatcherShowsTheBackdropTakesShadowsAndHidesWhatIsBelow) {
    Camera* camera = AddCamera({0, 5, -5}, {0, 0, 0});
    AddBackground(kTop, kBottom);
    // The null material makes this plane a catcher: it adds no colour of its own, yet it receives
    // the shadow and covers what lies beneath it.
    AddRenderer("Catcher", Shapes::Plane(20, 20), nullptr, {0, 0, 0})->receiveShadows = true;
    AddRenderer("Post", Shapes::Cylinder(0.3f, 1.0f), Material::Lit(Color::White()), {0, 0.5f, 0})
        ->castShadows = true;
    // The box's top is at -0.5 + 0.25 = -0.25, under the plane. The view ray through (2, 0, 1)
    // goes on into the box, so without the catcher this pixel would be red.
    AddRenderer("Buried", Shapes::Box({1, 0.5f, 1}), Material::Lit(kRed), {2, -0.5f, 1});
    Screen::SetSize(240, 240);
    const Vec3 nearFoot = camera->WorldToScreenPoint({0, 0, -0.33f});
    const Vec3 buried = camera->WorldToScreenPoint({2, 0, 1});
    Image image = Render(240, 240);
    EXPECT_EQ(renderer->stats().shadows, 1);
    // Gives the gradient colour at the centre of the pixel row holding the point. For s.y = 120.7
    // the row is 120 and the blend factor is 120.5 / 240, about 0.502.
    auto backdrop = [&](Vec3 s) { return Lerp(kBottom, kTop, (std::floor(s.y) + 0.5f) / 240); };
    EXPECT_LT(ColorDistance(PixelAt(image, buried), backdrop(buried)), 3 / 255.0f);
    auto brightness = [](Color c) { return c.r + c.g + c.b; };
    EXPECT_LT(brightness(PixelAt(image, nearFoot)), brightness(backdrop(nearFoot)) * 0.92f);
}

TEST_F(RenderSmokeTest, AdditiveParticlesBrightenWhatIsBehindThem) {
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    AddBackground(Color::Hex(0x303030), Color::Hex(0x303030));
    Node* n = scene->CreateNode("Burst");
    auto* fx = n->AddComponent<ParticleSystem>();
    fx->playOnEnable = false;
    fx->SetSeed(7);
    fx->SetExplosion(kBlue);
    // With neither speed nor gravity all the particles stay at the origin, so their light adds up
    // in one spot.
    fx->speedMin = fx->speedMax = 0;  // keep the burst on the spot
    fx->gravity = 0;
    fx->Play();
    Image image = Render(100, 100);
    Color centre = PixelAt(image, camera->WorldToScreenPoint({0, 0, 0}));
    Color corner = image.At(2, 2);
    EXPECT_GT(centre.b, corner.b + 0.3f);
    // No engine step runs between Play and the render, so no particle has aged out and the whole
    // burst is counted.
    EXPECT_EQ(renderer->stats().particles, fx->burstCount);
}

TEST_F(RenderSmokeTest, FarSurfacesMeltIntoTheBackgroundBehindThem) {
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 1});
    AddBackground(kTop, kBottom);
    // The wall is 1 thick, so its near face lies 4.5 units past the end of the fog and no part of
    // it is only partly fogged.
    const float far = Renderer::lighting.fogEnd + 5;
    AddRenderer("Far wall", Shapes::Box({400, 400, 1}), Material::Lit(kRed), {0, 0, far});
    AddRenderer("Near ring", Shapes::Torus(0.5f, 0.2f), Material::Lit(kRed), {0, 0.7f, 4})
        ->node()
        ->SetEulerAngles({90, 0, 0});
    Screen::SetSize(80, 120);
    const Vec3 tube = camera->WorldToScreenPoint({0.5f, 0.7f, 4});  // standing ring, right side
    Image image = Render(80, 120);
    // The wall covers the whole view yet reads as the gradient, row by row.
    for (int y : {5, 60, 115}) {
        // Row 5 is 5.5 / 120, about 0.046, of the way up from the bottom colour. Sampling three
        // heights rules out a fog of one flat colour.
        Color expected = Lerp(kBottom, kTop, (y + 0.5f) / 120);
        EXPECT_LT(ColorDistance(image.At(2, y), expected), 3 / 255.0f) << y;
    }
    // Near things keep their colour.
    Color ring = PixelAt(image, tube);
    // Unshaded, kRed has (230 - 101) / 255, about 0.51, more red than blue. Half of that is enough
    // here, which leaves room for shading.
    EXPECT_GT(ring.r, ring.b + 0.25f);
}

TEST_F(RenderSmokeTest, TransparentGhostBlendsOverWhatIsBehind) {
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    AddBackground(Color::Black(), Color::Black());
    AddRenderer("Ghost", Shapes::Box({1, 1, 1}), Material::Transparent({1, 1, 1, 0.4f}), {0, 0, 0});
    Image image = Render(100, 100);
    // Black adds nothing to the blend, so the green read here is the box's own share: 0 if it were
    // not drawn, and close to its full lit white if it were opaque.
    Color c = PixelAt(image, camera->WorldToScreenPoint({0, 0, -0.5f}));
    // Neither missing nor opaque.
    EXPECT_GT(c.g, 0.15f);
    EXPECT_LT(c.g, 0.75f);
}

}  // namespace
}  // namespace engine::test
