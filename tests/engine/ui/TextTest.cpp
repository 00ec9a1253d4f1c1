/*
 * Tests a UI text label: how its setters count changes, how it lays out glyphs, and which quads it
 * puts into a mesh. Drawing tests go through Drawn, which has Text::Populate fill a mesh from one
 * shared atlas, and compare the result with numbers worked out by hand. Two counters run through
 * the tests: version() moves when a setting really changes, layoutVersion() when glyphs have to be
 * placed again. The last test puts a label under a Canvas and checks that Rebuild does no more
 * work than those changes call for.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "TextFixture.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

// Built on the first call and kept until the program ends, so tests can hold references to the
// atlas and its font without owning them.
const Atlas& TestAtlas() {
    static const Atlas atlas = MakeTextAtlas();
    return atlas;
}

// Takes 0..1 to a vertex byte, rounding to the nearest: 0.375 x 255 = 95.6 gives 96. A value
// outside 0..1 would not fit the byte.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(v * 255));
}

const Affine2 kIdentity{};

// Keeps its mesh between calls so the storage can be reused, and clears it before each Populate,
// so quadCount() speaks for the last draw alone.
struct Drawn {
    UiMesh mesh;
    void Populate(const Text& text, Rect rect, const Affine2& toScreen = kIdentity,
                  float alpha = 1) {
        mesh.Clear();
        text.Populate(mesh, {TestAtlas(), toScreen, rect, alpha, toScreen.a});
    }
    // A quad owns four vertices in a row, so corner 0 of quad 4 is vertex 16. Corner 0 is the
    // bottom left and corner 2 the top right.
    const UiVertex& Vertex(size_t quad, int corner) const {
        return mesh.vertices()[quad * 4 + static_cast<size_t>(corner)];
    }
};

TEST(TextTest, SetNumberWritesDecimals) {
    // The last two rows are the limits of long long. LLONG_MIN has no positive counterpart in that
    // type, so its digits cannot be had by negating the value first.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {-42, "-42"},
        {1234567890, "1234567890"},
        {LLONG_MAX, "9223372036854775807"},
        {LLONG_MIN, "-9223372036854775808"},
    };
    Text text;
    for (const auto& [value, expected] : cases) {
        text.SetNumber(value);
        EXPECT_EQ(text.text(), expected);
    }
}

// Applies every setter twice to a label. The first call has to raise version(), the second, with
// the same value, has to leave it alone; a needless step would make the canvas refill its mesh.
TEST(TextTest, SettersMarkDirtyOnlyWhenTheValueChanges) {
    struct Case {
        const char* name;
        std::function<void(Text&)> set;
    };
    const Case cases[] = {
        {"text", [](Text& t) { t.SetText("Level 3"); }},
        {"number", [](Text& t) { t.SetNumber(12); }},
        {"font size", [](Text& t) { t.SetFontSize(48); }},
        {"alignment", [](Text& t) { t.SetAlignment(TextAlignment::LowerRight); }},
        {"wrap", [](Text& t) { t.SetWrap(false); }},
        {"overflow", [](Text& t) { t.SetVerticalOverflow(VerticalOverflow::Overflow); }},
        {"best fit", [](Text& t) { t.SetBestFit(true); }},
        {"best fit range", [](Text& t) { t.SetBestFitRange(12, 40); }},
        {"line spacing", [](Text& t) { t.SetLineSpacing(1.5f); }},
        {"colour", [](Text& t) { t.SetColor(Color::Hex(0xFFCC00)); }},
        {"outline", [](Text& t) { t.SetOutline(Color::Black(), 3); }},
        {"shadow",
         [](Text& t) {
             t.SetShadow(Color::Black(), {2, -2}, 0.1f);
         }},
    };
    for (const Case& c : cases) {
        // A fresh label per case leaves the other settings at their defaults. A case's value must
        // differ from the default, or its first call would change nothing and the test would fail.
        Text text("1");
        const uint32_t before = text.version();
        c.set(text);
        const uint32_t after = text.version();
        EXPECT_GT(after, before) << c.name;
        c.set(text);
        EXPECT_EQ(text.version(), after) << c.name << " set again to the same value";
    }
    Text text;
    text.ClearShadow();
    const uint32_t none = text.version();
    // A new Text serves as the reference: clearing a shadow that was never set must leave the
    // version where construction left it.
    EXPECT_EQ(none, Text().version()) << "clearing no shadow";
    text.SetShadow(Color::Black(), {2, -2});
    text.ClearShadow();
    EXPECT_FALSE(text.hasShadow());
    // One step for setting the shadow and one for clearing it.
    EXPECT_EQ(text.version(), none + 2);
}

// A refused value must leave the label exactly as it was, version included, and log one error. NaN
// has its own case because comparisons such as size <= 0 are false for it, so a plain range check
// would let it through.
TEST(TextTest, RejectsBadSettingsWithOneError) {
    const std::function<void(Text&)> bad[] = {
        [](Text& t) { t.SetFontSize(0); },
        [](Text& t) { t.SetFontSize(NAN); },
        [](Text& t) { t.SetBestFitRange(30, 20); },
        [](Text& t) { t.SetBestFitRange(0, 20); },
        [](Text& t) { t.SetLineSpacing(-1); },
        [](Text& t) { t.SetOutline(Color::Black(), -2); },
        [](Text& t) { t.SetShadow(Color::Black(), {}, -1); },
    };
    for (const auto& set : bad) {
        std::vector<std::string> errors;
        // Keeps error lines and ignores other levels. The sink is declared after the vector it
        // writes to, so it is destroyed first and never holds a dead reference.
        ScopedLogSink sink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        Text text;
        const TextSettings settings = text.settings();
        const uint32_t version = text.version();
        set(text);
        EXPECT_EQ(text.settings(), settings);
        EXPECT_EQ(text.outlineWidth(), 0);
        EXPECT_FALSE(text.hasShadow());
        EXPECT_EQ(text.version(), version);
        // Has to be an ASSERT, since the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Text '"), std::string::npos) << errors[0];
    }
}

TEST(TextTest, LaysOutAgainOnlyWhenTextSettingsOrRectChanged) {
    const Font& font = TestAtlas().font();
    const Rect rect{0, 0, 100, 50};
    Text text("score");
    text.SetFontSize(10);
    text.Layout(font, rect);
    const uint32_t first = text.layoutVersion();
    text.Layout(font, rect);
    // Colour and outline alter the vertices but not where the glyphs stand, and the text set here
    // is the one already there, so the following Layout may keep its old result.
    text.SetColor(Color::Hex(0x00FF00));
    text.SetOutline(Color::Black(), 2);
    text.SetText("score");
    text.Layout(font, rect);
    EXPECT_EQ(text.layoutVersion(), first) << "nothing that moves glyphs changed";

    const std::function<void()> changes[] = {
        [&] { text.SetText("score!"); },
        [&] { text.SetFontSize(12); },
        [&] { text.SetAlignment(TextAlignment::MiddleCenter); },
        [&] { text.SetLineSpacing(2); },
    };
    // The changes pile up on one label, so each is measured against the version the previous one
    // left. Exactly one step per change also rules out a second, needless layout.
    uint32_t last = first;
    for (const auto& change : changes) {
        change();
        text.Layout(font, rect);
        EXPECT_EQ(text.layoutVersion(), last + 1);
        last = text.layoutVersion();
    }
    // Text and settings stay as they were; the width alone goes from 100 to 120.
    text.Layout(font, {0, 0, 120, 50});
    EXPECT_EQ(text.layoutVersion(), last + 1) << "a new rectangle";
}

TEST(TextTest, NumbersAndRelayoutDoNotAllocateOnceWarmed) {
    // Proves the counter is live before it is trusted: 100 characters are too many for a string's
    // inline buffer, so the count must rise. With a dead counter the zero expected below would
    // mean nothing.
    const size_t probe = engine::bench::AllocationCount();
    std::string large(100, 'x');
    ASSERT_GT(engine::bench::AllocationCount(), probe) << "the counter sees allocations";

    Text text;
    text.SetFontSize(10);
    Drawn drawn;
    drawn.mesh.Reserve(64);
    const Rect rect{0, 0, 60, 100};
    // At 22 characters this is longer than the texts that follow, the longest being LLONG_MIN with
    // 20, so they fit in storage that already exists.
    text.SetText("Best 1234567890 points");  // warms the layout's storage
    drawn.Populate(text, rect);

    const size_t before = engine::bench::AllocationCount();
    text.SetNumber(LLONG_MIN);
    drawn.Populate(text, rect);
    text.SetText("Level 12");
    drawn.Populate(text, rect);
    text.SetNumber(42);
    drawn.Populate(text, rect);
    EXPECT_EQ(engine::bench::AllocationCount() - before, 0u);
    EXPECT_EQ(text.text(), "42");
    EXPECT_EQ(drawn.mesh.quadCount(), 2u);
}

TEST(TextTest, EmitsOneQuadPerGlyphForEachLayer) {
    struct Case {
        float outline;
        bool shadow;
        Color shadowColor;
        size_t layers;
    };
    const Case cases[] = {
        {0, false, {}, 1},
        {2, false, {}, 2},
        {0, true, {0, 0, 0, 0.5f}, 2},
        {2, true, {0, 0, 0, 0.5f}, 3},
        {2, true, Color::Clear(), 2},  // an invisible shadow is not drawn
    };
    // Spaces and line breaks emit no quad, and neither does an outline of width 0. With outline
    // and visible shadow the four glyphs give 4 x 3 = 12 quads.
    for (const Case& c : cases) {
        Text text("ab c\nd");  // four glyphs with ink
        text.SetFontSize(10);
        text.SetOutline(Color::Black(), c.outline);
        if (c.shadow) text.SetShadow(c.shadowColor, {1, -1});
        Drawn drawn;
        drawn.Populate(text, {0, 0, 100, 50});
        EXPECT_EQ(drawn.mesh.quadCount(), 4 * c.layers) << c.outline << " " << c.shadow;
    }
}

// Quads are drawn in the order they are stored, so the back layer comes first: with two glyphs,
// quads 0-1 are the shadow, 2-3 the outline and 4-5 the fill.
TEST(TextTest, LayersAreShadowThenOutlineThenFill) {
    Text text("ab");
    text.SetFontSize(20);
    text.SetColor({1, 1, 1, 0.8f});
    text.SetOutline(Color::Hex(0x102030), 2);
    text.SetShadow({0, 0, 0, 0.5f}, {3, -4}, 0.25f);
    Drawn drawn;
    const Affine2 toScreen{2, 0, 0, 2, 10, 10};
    drawn.Populate(text, {0, 0, 200, 50}, toScreen, /*alpha=*/0.5f);
    ASSERT_EQ(drawn.mesh.quadCount(), 6u);

    // 2 units x 10 texels per em / (20 units per em x 2 x spread 4) = 0.125 of the field.
    const float edge = Text::OutlineEdge(TestAtlas(), 2, 20);
    EXPECT_FLOAT_EQ(edge, 0.375f);
    struct Layer {
        uint8_t edge, softness, alpha;
        float dx, dy;  // screen offset from the fill
    };
    // The fill's alpha is 0.8 x 0.5 = 0.4, and the shadow's own 0.5 multiplies that to 0.2. The
    // shadow offset {3, -4} is in label units and doubles on screen to {6, -8}; the translation by
    // 10 drops out of the difference. The shadow shares the outline's edge, so it is cast by the
    // widened shape.
    const Layer layers[] = {
        {Byte(edge), Byte(0.25f), Byte(0.5f * 0.4f), 6, -8},  // shadow: 0.5 x the fill's 0.4
        {Byte(edge), 0, Byte(0.4f), 0, 0},
        {Byte(kEdge), 0, Byte(0.4f), 0, 0},
    };
    for (size_t layer = 0; layer < 3; ++layer) {
        for (size_t glyph = 0; glyph < 2; ++glyph) {
            const UiVertex& v = drawn.Vertex(layer * 2 + glyph, 0);
            const UiVertex& fill = drawn.Vertex(4 + glyph, 0);
            EXPECT_EQ(v.edge, layers[layer].edge) << layer;
            EXPECT_EQ(v.softness, layers[layer].softness) << layer;
            EXPECT_EQ(v.a, layers[layer].alpha) << layer;
            EXPECT_FLOAT_EQ(v.x - fill.x, layers[layer].dx) << layer;
            EXPECT_FLOAT_EQ(v.y - fill.y, layers[layer].dy) << layer;
        }
    }
    // A lower edge takes in more of the distance field. 0.375 is stored as 96, below the 128 that
    // stands for the midpoint 0.5.
    EXPECT_LT(drawn.Vertex(2, 0).edge, 128) << "the outline grows the glyph";
    EXPECT_EQ(drawn.Vertex(2, 0).r, 0x10);
}

TEST(TextTest, OutlineFollowsTheSizeBestFitChose) {
    Text text("aaaa");
    text.SetBestFit(true);
    text.SetBestFitRange(5, 80);
    text.SetOutline(Color::Black(), 2);
    Drawn drawn;
    // At 25 units per em the line is 4 x 12.5 = 50 wide and just fits; a larger size would be too
    // wide.
    drawn.Populate(text, {0, 0, 50, 100});  // 4 glyphs of half an em: 25 units per em
    ASSERT_FLOAT_EQ(text.laidOutFontSize(), 25);
    EXPECT_EQ(text.lineCount(), 1);
    EXPECT_EQ(drawn.Vertex(0, 0).edge, Byte(Text::OutlineEdge(TestAtlas(), 2, 25)));
    // Guards the check above it: the edge is 0.4 at size 25 and about 0.469 at 80, so an outline
    // computed from the range's upper limit would be noticed.
    EXPECT_NE(Text::OutlineEdge(TestAtlas(), 2, 25), Text::OutlineEdge(TestAtlas(), 2, 80));
}

TEST(TextTest, GlyphQuadsCoverThePaddedShapeAndItsTexels) {
    Text text("a");
    text.SetFontSize(10);
    Drawn drawn;
    drawn.Populate(text, {0, 0, 100, 50});  // pen at (0, 42): top 50 less the ascender's 8
    ASSERT_EQ(drawn.mesh.quadCount(), 1u);
    // Box 0.05..0.45 x 0..0.7 em, grown by the padding of 2 texels = 0.2 em, at 10 units per em.
    const UiVertex& bottomLeft = drawn.Vertex(0, 0);
    const UiVertex& topRight = drawn.Vertex(0, 2);
    // Left is 0.05 - 0.2 = -0.15 em, or -1.5 units; right is 0.45 + 0.2 = 0.65 em, or 6.5.
    // Vertically the quad runs from 42 - 2 = 40 to 42 + 7 + 2 = 51.
    EXPECT_FLOAT_EQ(bottomLeft.x, -1.5f);
    EXPECT_FLOAT_EQ(bottomLeft.y, 40);
    EXPECT_FLOAT_EQ(topRight.x, 6.5f);
    EXPECT_FLOAT_EQ(topRight.y, 51);

    const Atlas& atlas = TestAtlas();
    const AtlasRect& r = atlas.font().Find('a')->rect;
    // Texels are divided by 256 and 128 to give 0..1 coordinates. The rect grows by the same 2
    // texels as the quad, so the glyph is not stretched.
    EXPECT_FLOAT_EQ(bottomLeft.u, (r.x - 2) / 256);
    EXPECT_FLOAT_EQ(bottomLeft.v, (r.y + r.h + 2) / 128)
        << "the quad's bottom is the rect's last row";
    EXPECT_FLOAT_EQ(topRight.u, (r.x + r.w + 2) / 256);
    EXPECT_FLOAT_EQ(topRight.v, (r.y - 2) / 128);
}

TEST(TextTest, DefaultsAndPreferredSize) {
    Text text("aaa bb");
    EXPECT_FALSE(text.raycastTarget()) << "labels leave presses to what is under them";
    text.SetFontSize(10);
    // A character is 5 units wide here. "aaa" takes 15 of the 20 units and "aaa bb" would take 30,
    // so the text breaks at the space.
    text.Layout(TestAtlas().font(), {0, 0, 20, 100});
    EXPECT_EQ(text.lineCount(), 2);
    // The preferred width is that of the unbroken text, whatever rectangle it was laid out in.
    EXPECT_FLOAT_EQ(text.preferredWidth(), 30);
    // The second line adds 12 to the 10 of a single line; with wrapping off the width passed in no
    // longer matters.
    EXPECT_FLOAT_EQ(text.preferredHeight(20), 22);
    text.SetWrap(false);
    EXPECT_FLOAT_EQ(text.preferredHeight(20), 10);
}

TEST(TextTest, CanvasRefillsAndTextRelayoutsOnlyAfterAChange) {
    Scene scene("Hud", "Scenes/Hud", 0);
    Node* root = scene.CreateNode("Hud");
    auto* canvas = root->AddComponent<Canvas>();
    // The atlas is a static that the canvas must not free, hence the deleter that does nothing.
    canvas->SetAtlas(std::shared_ptr<const Atlas>(&TestAtlas(), [](const Atlas*) {}));
    Node* label = CreateUiNode(root, "Score");
    label->GetComponent<RectTransform>()->SetSizeDelta({400, 100});
    auto* text = label->AddComponent<Text>("12");
    text->SetFontSize(40);

    canvas->Rebuild(1080, 1920);
    ASSERT_EQ(canvas->mesh().quadCount(), 2u);
    const uint32_t mesh = canvas->meshVersion(), layout = text->layoutVersion();
    canvas->Rebuild(1080, 1920);
    // Writes "12" again, so neither the label's version nor the mesh may move.
    text->SetNumber(12);
    canvas->Rebuild(1080, 1920);
    EXPECT_EQ(canvas->meshVersion(), mesh) << "nothing changed";
    EXPECT_EQ(text->layoutVersion(), layout);

    text->SetNumber(345);
    canvas->Rebuild(1080, 1920);
    EXPECT_EQ(canvas->meshVersion(), mesh + 1);
    EXPECT_EQ(canvas->mesh().quadCount(), 3u);
    EXPECT_EQ(text->layoutVersion(), layout + 1);

    text->SetColor(Color::Hex(0xFF0000));
    canvas->Rebuild(1080, 1920);
    EXPECT_EQ(canvas->meshVersion(), mesh + 2) << "a new colour refills";
    EXPECT_EQ(text->layoutVersion(), layout + 1) << "without a layout";
}

}  // namespace
}  // namespace engine::ui::test
