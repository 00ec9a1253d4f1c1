// Font styles of debug texts: bold grows every glyph's shape, italic leans the glyphs, normal
// draws what the toolkit's text draws.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Atlas.h"
#include "game/debug/DebugText.h"

namespace {

using engine::ui::UiMesh;

// Draws the same two letters in a chosen style with the same atlas, rectangle and transform, so
// two meshes can be compared vertex by vertex.
class DebugTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        atlas = engine::ui::Atlas::Default();
        ASSERT_NE(atlas, nullptr) << "the baked UI atlas is part of the build";
    }

    // The transform scales by 2 and then shifts by (100, 50), so the 200 by 60 rectangle covers x
    // 100 to 500 and y 50 to 170 on screen. The tests below depend on these numbers.
    UiMesh Draw(FontStyle style) {
        DebugText text("Ab");
        text.SetFontSize(40);
        text.SetFontStyle(style);
        UiMesh mesh;
        const engine::ui::Affine2 toScreen =
            engine::ui::Affine2::TranslateRotateScale({100, 50}, 0, {2, 2});
        text.Populate(mesh, {*atlas, toScreen, {0, 0, 200, 60}, 1, 2});
        return mesh;
    }

    std::shared_ptr<const engine::ui::Atlas> atlas;
};

TEST_F(DebugTextTest, NormalIsTheToolkitsText) {
    engine::ui::Text plain("Ab");
    plain.SetFontSize(40);
    UiMesh expected;
    const engine::ui::Affine2 toScreen =
        engine::ui::Affine2::TranslateRotateScale({100, 50}, 0, {2, 2});
    // The context repeats the one in Draw number for number; if either changes alone, the meshes
    // differ for a reason that has nothing to do with the style.
    plain.Populate(expected, {*atlas, toScreen, {0, 0, 200, 60}, 1, 2});
    const UiMesh drawn = Draw(FontStyle::Normal);
    ASSERT_EQ(drawn.vertices().size(), expected.vertices().size());
    // Guards the loop below, which would pass without checking anything if both meshes were empty.
    ASSERT_GT(drawn.quadCount(), 0u);
    for (size_t i = 0; i < drawn.vertices().size(); ++i) {
        EXPECT_EQ(drawn.vertices()[i].x, expected.vertices()[i].x);
        EXPECT_EQ(drawn.vertices()[i].edge, expected.vertices()[i].edge);
    }
}

TEST_F(DebugTextTest, BoldGrowsTheShapesAndItalicLeansThem) {
    const UiMesh normal = Draw(FontStyle::Normal);
    const float middleY = 50 + 2 * 30;  // the rectangle's middle line, on screen
    for (FontStyle style : {FontStyle::Bold, FontStyle::Italic, FontStyle::BoldAndItalic}) {
        const UiMesh styled = Draw(style);
        // Each flag is found by ruling out the one other single style, which works because Normal
        // is not in the list. Adding Normal would make both flags true for it.
        const bool bold = style != FontStyle::Italic, italic = style != FontStyle::Bold;
        ASSERT_EQ(styled.vertices().size(), normal.vertices().size());
        for (size_t i = 0; i < styled.vertices().size(); ++i) {
            const auto& s = styled.vertices()[i];
            const auto& n = normal.vertices()[i];
            // A lower edge value is what makes a glyph's shape grow, so bold changes the vertex's
            // edge and leaves its position alone.
            if (bold)
                EXPECT_LT(s.edge, n.edge) << i;
            else
                EXPECT_EQ(s.edge, n.edge) << i;
            // Leaned about the middle line: above it to the right, below it to the left.
            const float lean = italic ? (n.y - middleY) * DebugText::kItalicSlant : 0;
            // Italic is a pure sideways shear: a vertex 20 above the middle line moves right by 20
            // * kItalicSlant, one 20 below moves left by as much, and y stays put. The tolerance
            // absorbs rounding in that product.
            EXPECT_NEAR(s.x, n.x + lean, 0.01f) << i;
            EXPECT_FLOAT_EQ(s.y, n.y) << i;
            EXPECT_EQ(s.u, n.u);
            EXPECT_EQ(s.a, n.a);
        }
    }
}

TEST_F(DebugTextTest, ChangingTheStyleMarksTheTextForRedrawing) {
    DebugText text("60");
    const uint32_t before = text.version();
    // Normal is the style a new text starts with, so this call changes nothing and must not cost a
    // redraw. The Italic call after it is a real change and has to move the version.
    text.SetFontStyle(FontStyle::Normal);
    EXPECT_EQ(text.version(), before);
    text.SetFontStyle(FontStyle::Italic);
    EXPECT_NE(text.version(), before);
    EXPECT_TRUE(text.italic());
    EXPECT_FALSE(text.bold());
}

}  // namespace
