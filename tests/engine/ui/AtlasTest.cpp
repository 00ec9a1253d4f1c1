/*
 * Checks the atlas from Atlas::Default: its size, the sprites the game draws with, and its font's
 * metrics, glyphs and kerning. Shapes are probed by reading single texels, where a high value
 * means inside the shape and a low one outside. The fixture loads the atlas before each test, and
 * rects are looked up by name or code point before their texels are read. The last test fills a
 * Font by hand and needs no atlas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Atlas.h"

namespace engine::ui {
namespace {

// What the game draws with: every one must be in the baked atlas.
const std::vector<std::string> kSprites = {
    "gear", "coin",    "coin_face", "star",      "check",  "restart",   "arrow",     "close",
    "hand", "lock",    "sound",     "sound_off", "music",  "music_off", "vibration", "circle",
    "ring", "sparkle", "confetti",  "panel",     "button", "solid"};

// Drops the fractions to find the texel holding the point, then indexes row by row. Nothing is
// checked here, so the point must lie inside the atlas.
uint8_t Texel(const Atlas& atlas, float x, float y) {
    return atlas.pixels[size_t(y) * size_t(atlas.width) + size_t(x)];
}

// The padding may touch the atlas edge but not cross it: with 2 texels of padding in an atlas 32
// wide, a rect 6 wide may start anywhere from 2 to 24.
bool InsideWithPadding(const Atlas& atlas, const AtlasRect& r) {
    return r.x - atlas.padding >= 0 && r.y - atlas.padding >= 0 &&
           r.x + r.w + atlas.padding <= float(atlas.width) &&
           r.y + r.h + atlas.padding <= float(atlas.height);
}

class DefaultAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        atlas = Atlas::Default();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it again.
        ASSERT_TRUE(atlas) << "the baked atlas did not load (see the log)";
    }
    std::shared_ptr<const Atlas> atlas;
};

TEST_F(DefaultAtlasTest, IsOneGreyTextureOfPowerOfTwoWidth) {
    // A power of two shares no bits with the number below it: 2048 & 2047 is 0, while 1536 & 1535
    // is 1024.
    EXPECT_EQ(atlas->width & (atlas->width - 1), 0);
    EXPECT_LE(atlas->width, 2048);
    EXPECT_LE(atlas->height, 2048);
    EXPECT_EQ(atlas->pixels.size(), size_t(atlas->width) * size_t(atlas->height));
    EXPECT_GE(atlas->spread, 4);
    EXPECT_GE(atlas->padding, atlas->spread);  // the field fades out before the next shape
}

TEST_F(DefaultAtlasTest, HoldsEverySpriteWithItsShapeInsideAndItsPaddingOutside) {
    for (const std::string& name : kSprites) {
        const Sprite* s = atlas->FindSprite(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, name);
        // Must hold before the corners are read, because Texel would otherwise index outside the
        // pixels.
        ASSERT_TRUE(InsideWithPadding(*atlas, s->rect)) << name;
        const float cx = s->rect.x + s->rect.w / 2, cy = s->rect.y + s->rect.h / 2;
        const float left = s->rect.x - atlas->padding, top = s->rect.y - atlas->padding;
        if (name == "solid") {
            // All of it inside, padding too, so plain rectangles sample it flat anywhere.
            EXPECT_EQ(Texel(*atlas, cx, cy), 255);
            EXPECT_EQ(Texel(*atlas, left, top), 255);
            continue;
        }
        EXPECT_LT(Texel(*atlas, left, top), 60) << name << " padding corner";
        // The far end of a rect is exclusive, hence the - 1: a rect at 10, 8 wide with 2 of
        // padding, has its last padding texel at 19.
        EXPECT_LT(Texel(*atlas, s->rect.x + s->rect.w + atlas->padding - 1,
                        s->rect.y + s->rect.h + atlas->padding - 1),
                  60)
            << name << " far padding corner";
    }
    // Filled shapes are inside at their centre; the ring, coin and gear have holes there.
    for (const char* name : {"circle", "panel", "button", "star", "sparkle", "confetti"}) {
        const Sprite* s = atlas->FindSprite(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(Texel(*atlas, s->rect.x + s->rect.w / 2, s->rect.y + s->rect.h / 2), 200) << name;
    }
    for (const char* name : {"ring", "gear"}) {
        const Sprite* s = atlas->FindSprite(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_LT(Texel(*atlas, s->rect.x + s->rect.w / 2, s->rect.y + s->rect.h / 2), 100)
            << name << " hole";
    }
    EXPECT_EQ(atlas->FindSprite("no_such_sprite"), nullptr);
}

TEST_F(DefaultAtlasTest, OnlyPanelAndButtonAreSliced) {
    for (const std::string& name : kSprites) {
        const Sprite* s = atlas->FindSprite(name);
        ASSERT_NE(s, nullptr) << name;
        const bool sliced = name == "panel" || name == "button";
        EXPECT_EQ(s->sliced(), sliced) << name;
        if (!sliced) continue;
        EXPECT_GT(s->borderLeft, 0) << name;
        EXPECT_GT(s->borderTop, 0) << name;
        // Strictly less, so that some of the sprite is left between the borders; the stretching
        // happens there.
        EXPECT_LT(s->borderLeft + s->borderRight, s->rect.w) << name << ": no middle to stretch";
        EXPECT_LT(s->borderBottom + s->borderTop, s->rect.h) << name << ": no middle to stretch";
    }
}

TEST_F(DefaultAtlasTest, FontHasPlausibleMetrics) {
    const Font& font = atlas->font();
    EXPECT_NE(font.name.find("Quicksand"), std::string::npos) << font.name;
    EXPECT_GE(font.pixelsPerEm, 32);
    EXPECT_LE(font.pixelsPerEm, 128);
    EXPECT_GT(font.ascender, 0.5f);
    EXPECT_LT(font.ascender, 1.5f);
    EXPECT_LT(font.descender, 0.0f);
    EXPECT_GT(font.descender, -0.6f);
    // The descender is negative, so subtracting it adds the depth below the baseline: 1.0 and
    // -0.25 need a line of at least 1.25. The small tolerance absorbs float rounding.
    EXPECT_GE(font.lineHeight, font.ascender - font.descender - 1e-4f);
    EXPECT_LT(font.lineHeight, 2.0f);
}

TEST_F(DefaultAtlasTest, HasTheAlphabetDigitsAndExtras) {
    const Font& font = atlas->font();
    std::vector<uint32_t> wanted;
    for (uint32_t c = 'A'; c <= 'Z'; ++c) wanted.push_back(c);
    for (uint32_t c = 'a'; c <= 'z'; ++c) wanted.push_back(c);
    for (uint32_t c = '0'; c <= '9'; ++c) wanted.push_back(c);
    for (uint32_t c : {0x00D7u, 0x2022u, 0x2026u}) wanted.push_back(c);
    for (uint32_t c : wanted) {
        const Glyph* g = font.Find(c);
        ASSERT_NE(g, nullptr) << "U+" << std::hex << c;
        EXPECT_EQ(g->codepoint, c);
        EXPECT_GT(g->advance, 0.1f) << "U+" << std::hex << c;
        EXPECT_LT(g->advance, 1.5f) << "U+" << std::hex << c;
        EXPECT_GT(g->rect.w, 0) << "U+" << std::hex << c;
        EXPECT_TRUE(InsideWithPadding(*atlas, g->rect)) << "U+" << std::hex << c;
        // The box in ems spans the rect's texels.
        EXPECT_NEAR((g->x1 - g->x0) * font.pixelsPerEm, g->rect.w, 1e-2f);
        // Box sizes are in ems and rects in texels, so a box 0.5 em high at 32 pixels per em needs
        // a rect 16 high. If they disagreed, the glyph would be drawn stretched.
        EXPECT_NEAR((g->y1 - g->y0) * font.pixelsPerEm, g->rect.h, 1e-2f);
    }
    const Glyph* capital = font.Find('H');
    ASSERT_NE(capital, nullptr);
    EXPECT_NEAR(capital->y0, 0.0f, 0.03f);  // sits on the baseline
    EXPECT_GT(capital->y1, 0.5f);
    const Glyph* p = font.Find('p');
    ASSERT_NE(p, nullptr);
    EXPECT_LT(p->y0, -0.1f);  // descends below it

    // Spaces must be present although they draw nothing, because their advance is what separates
    // words.
    for (uint32_t c : {0x20u, 0xA0u}) {
        const Glyph* space = font.Find(c);
        ASSERT_NE(space, nullptr) << "U+" << std::hex << c;
        EXPECT_GT(space->advance, 0.1f);
        EXPECT_EQ(space->rect.w, 0);  // no ink
    }
    // Code points the font lacks give null, so a caller has to handle a missing glyph.
    EXPECT_EQ(font.Find(0x1F600), nullptr);
    EXPECT_EQ(font.Find(0x7F), nullptr);
}

TEST_F(DefaultAtlasTest, GlyphStrokesAreInsideAndCountersOutside) {
    const Font& font = atlas->font();
    const Glyph* i = font.Find('I');
    const Glyph* o = font.Find('O');
    ASSERT_NE(i, nullptr);
    ASSERT_NE(o, nullptr);
    EXPECT_GT(Texel(*atlas, i->rect.x + i->rect.w / 2, i->rect.y + i->rect.h / 2), 140);
    EXPECT_LT(Texel(*atlas, o->rect.x + o->rect.w / 2, o->rect.y + o->rect.h / 2), 100);
    EXPECT_LT(Texel(*atlas, i->rect.x - atlas->padding, i->rect.y - atlas->padding), 60);
}

TEST_F(DefaultAtlasTest, KernsTheFontsPairs) {
    const Font& font = atlas->font();
    // Negative kerning pulls a pair closer. The bounds ask for a visible amount, yet less than 0.3
    // em, which would catch a value in the wrong unit.
    EXPECT_LT(font.Kerning('A', 'V'), -0.01f);
    EXPECT_LT(font.Kerning('T', 'o'), -0.01f);
    EXPECT_GT(font.Kerning('A', 'V'), -0.3f);
    // A pair without an entry adds nothing, even when one of its code points has no glyph.
    EXPECT_EQ(font.Kerning('A', 0x1F600), 0.0f);
    EXPECT_FALSE(font.kerning.empty());
}

TEST(FontTest, IndexSortsGlyphsAndFindsAsciiAndBeyond) {
    Font font;
    // Deliberately out of order, so that the sorting in Index has work to do.
    for (uint32_t cp : {0x2026u, uint32_t('b'), uint32_t('A'), 0xD7u, uint32_t(' ')}) {
        Glyph g;
        g.codepoint = cp;
        // The advance is derived from the code point, 0.065 for 'A', so the lookups below can tell
        // that each glyph moved as a whole.
        g.advance = float(cp) / 1000;
        font.glyphs.push_back(g);
    }
    // The key holds the first code point in its upper 32 bits and the second in its lower 32. The
    // cast comes before the shift because a 32-bit value cannot be shifted by 32.
    font.kerning[uint64_t('A') << 32 | 'b'] = -0.05f;
    // Runs after the glyphs are added and before the first Find.
    font.Index();
    for (size_t i = 1; i < font.glyphs.size(); ++i) {
        EXPECT_LT(font.glyphs[i - 1].codepoint, font.glyphs[i].codepoint);
    }
    for (uint32_t cp : {0x2026u, uint32_t('b'), uint32_t('A'), 0xD7u, uint32_t(' ')}) {
        const Glyph* g = font.Find(cp);
        ASSERT_NE(g, nullptr) << cp;
        EXPECT_EQ(g->codepoint, cp);
        EXPECT_FLOAT_EQ(g->advance, float(cp) / 1000);
    }
    // Near misses: letters next to those present, both sides of the end of ASCII, and both
    // neighbours of 0x2026. A search that returned the nearest glyph would fail here.
    for (uint32_t cp : {uint32_t('a'), uint32_t('B'), 0x7Fu, 0x80u, 0x2025u, 0x2027u}) {
        EXPECT_EQ(font.Find(cp), nullptr) << cp;
    }
    EXPECT_FLOAT_EQ(font.Kerning('A', 'b'), -0.05f);
    // The order of a pair matters: the entry for 'A' then 'b' says nothing about 'b' then 'A'.
    EXPECT_EQ(font.Kerning('b', 'A'), 0.0f);
}

}  // namespace
}  // namespace engine::ui
