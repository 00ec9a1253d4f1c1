/*
 * Checks text layout against a fixture font whose glyph widths are simple enough to add up by
 * hand. Most tests fill a TextSettings through Size10, pass it with a rect to LayoutText, and read
 * the lines, glyph pens, bounds and flags from the TextLayoutResult; Lines and Drawn turn that
 * result back into readable text. MeasureText is checked beside it with the same sums. At size 10
 * a line of text is 10 high and each further line adds 12, so n lines need 10 + 12 * (n - 1).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFixture.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui::test {
namespace {

// The atlas is static because the returned reference points into it. It is built on the first call
// and then shared, so tests must treat it as read-only.
const Font& TestFont() {
    static const Atlas atlas = MakeTextAtlas();
    return atlas.font();
}

// A line's begin and end are byte offsets into the source, end excluded, so the text passed here
// must be the very one that was laid out. Newlines and the spaces dropped at a wrap lie outside
// these ranges.
std::vector<std::string> Lines(std::string_view text, const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& l : r.lines) out.emplace_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

// Reads the code point of the glyph chosen, not of the source character, so a fallback shows up as
// '?'.
std::u32string Drawn(const TextLayoutResult& r) {
    std::u32string out;
    for (const PlacedGlyph& g : r.glyphs) out += static_cast<char32_t>(g.glyph->codepoint);
    return out;
}

// Sets nothing but the size, so the tests also depend on the TextSettings defaults, such as
// wrapping being on.
TextSettings Size10() {
    TextSettings s;
    s.fontSize = 10;  // every glyph 5 units wide, lines 12 apart
    return s;
}

TEST(TextLayoutTest, BreaksLinesAtSpacesInsideWordsAndAtNewlines) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // Widths count 5 per character, spaces included. "aaa bbb" is 35 wide and fits 35 exactly, so
    // the limit is inclusive. Spaces at a wrap vanish, however many, but those after a newline
    // stay. A word too long for a line starts on a fresh one and is then cut every 20 / 5 = 4
    // characters. A final newline opens an empty line, while empty text has no lines at all.
    const Case cases[] = {
        {"aaa bbb", 35, true, {"aaa bbb"}},
        {"aaa bbb", 30, true, {"aaa", "bbb"}},
        {"aaa bbb ccc", 40, true, {"aaa bbb", "ccc"}},
        {"aa   bb", 20, true, {"aa", "bb"}},
        {"aaaaaaaa", 20, true, {"aaaa", "aaaa"}},
        {"aa aaaaaa", 20, true, {"aa", "aaaa", "aa"}},
        {"a\nb", 100, true, {"a", "b"}},
        {"a\n\nb\n", 100, true, {"a", "", "b", ""}},
        {"a\n  b", 100, true, {"a", "  b"}},
        {"aaa bbb", 10, false, {"aaa bbb"}},
        {"aaa\nbbb ccc", 10, false, {"aaa", "bbb ccc"}},
        {"", 100, true, {}},
    };
    for (const Case& c : cases) {
        TextSettings s = Size10();
        s.wrap = c.wrap;
        // Keeps the rect's height out of the result, so that a missing line can be blamed on the
        // breaking alone.
        s.verticalOverflow = VerticalOverflow::Overflow;
        TextLayoutResult r;
        LayoutText(c.text, TestFont(), s, {0, 0, c.width, 100}, r);
        EXPECT_EQ(Lines(c.text, r), c.lines) << '"' << c.text << "\" in " << c.width;
        // Without wrapping a line may run past the rect, as 35 units do in a width of 10, so the
        // width limit is checked just for wrapped cases.
        if (c.wrap) {
            for (const TextLine& l : r.lines) EXPECT_LE(l.width, c.width) << c.text;
        }
    }
}

TEST(TextLayoutTest, AlignmentPlacesLinesAndBaselines) {
    // Lines 10 and 20 wide in a 100 x 50 rect; the block is 8 + 2 + 12 = 22 high.
    struct Case {
        TextAlignment alignment;
        float x0, x1, baseline0;
    };
    // Upper puts the first baseline one ascender below the top: 50 - 8 = 42. Middle halves the
    // spare height, (50 - 22) / 2 = 14, giving 50 - 14 - 8 = 28. Lower rests the block on the
    // bottom: 22 - 8 = 14. Centring works per line, (100 - 10) / 2 = 45 and (100 - 20) / 2 = 40.
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0, 42},      {TextAlignment::UpperCenter, 45, 40, 42},
        {TextAlignment::UpperRight, 90, 80, 42},   {TextAlignment::MiddleLeft, 0, 0, 28},
        {TextAlignment::MiddleCenter, 45, 40, 28}, {TextAlignment::MiddleRight, 90, 80, 28},
        {TextAlignment::LowerLeft, 0, 0, 14},      {TextAlignment::LowerCenter, 45, 40, 14},
        {TextAlignment::LowerRight, 90, 80, 14},
    };
    const Rect rect{0, 0, 100, 50};
    for (const Case& c : cases) {
        TextSettings s = Size10();
        s.alignment = c.alignment;
        TextLayoutResult r;
        LayoutText("ab\nabcd", TestFont(), s, rect, r);
        const int which = static_cast<int>(c.alignment);
        // Fatal, because the checks below index both lines and would read past the end if one were
        // lacking. The glyph count is guarded the same way.
        ASSERT_EQ(r.lineCount(), 2) << which;
        EXPECT_FLOAT_EQ(r.lines[0].origin.x, c.x0) << which;
        EXPECT_FLOAT_EQ(r.lines[1].origin.x, c.x1) << which;
        EXPECT_FLOAT_EQ(r.lines[0].origin.y, c.baseline0) << which;
        EXPECT_FLOAT_EQ(r.lines[1].origin.y, c.baseline0 - 12) << which;
        ASSERT_EQ(r.glyphs.size(), 6u);
        EXPECT_FLOAT_EQ(r.glyphs[1].pen.x, c.x0 + 5) << which;
        // Glyphs are stored line by line: two for "ab", then four for "abcd". Index 5 is therefore
        // the last of the second line, three advances of 5 from its start.
        EXPECT_FLOAT_EQ(r.glyphs[5].pen.x, c.x1 + 15) << which;
        EXPECT_FLOAT_EQ(r.glyphs[5].pen.y, c.baseline0 - 12) << which;
        // The bounds wrap the text block and not the rect: they start at the leftmost line, are as
        // wide as the widest, and reach one ascender above the first baseline.
        EXPECT_FLOAT_EQ(r.bounds.x, std::min(c.x0, c.x1)) << which;
        EXPECT_FLOAT_EQ(r.bounds.width, 20) << which;
        EXPECT_FLOAT_EQ(r.bounds.yMax(), c.baseline0 + 8) << which;
        EXPECT_FLOAT_EQ(r.bounds.height, 22) << which;
    }
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Rect rect;
        float min, max, expected;
    };
    // Sizes are tried in whole steps from the minimum, which is why a minimum of 5 ends at 22 and
    // one of 5.5 at 22.5. At 25 the eight-letter word is 8 * 0.5 * 25 = 100 wide and just fits;
    // cut in two it could have reached 40, so best fit must not count a broken word as fitting.
    const Case cases[] = {
        {"a", {0, 0, 100, 50}, 5, 40, 40},  // max fits
        {"aaaa aaaa",
         {0, 0, 100, 50},
         5,
         40,
         22},  // one line of 99 at 22; 23 needs 2 lines of 50.6
        {"aaaa aaaa", {0, 0, 100, 50}, 5.5f, 40, 22.5f},  // two lines of 49.5 at 22.5
        {"aaaaaaaa", {0, 0, 100, 100}, 5, 40, 25},        // the word is never broken to grow
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", {0, 0, 10, 5}, 8, 20, 8},  // nothing fits: min
        {"a\nb\nc", {0, 0, 100, 100}, 5, 200, 29},  // height 3.4 em: 29 x 3.4 = 98.6
    };
    for (const Case& c : cases) {
        TextSettings s = Size10();
        s.bestFit = true;
        s.bestFitMin = c.min;
        s.bestFitMax = c.max;
        TextLayoutResult r;
        LayoutText(c.text, TestFont(), s, c.rect, r);
        EXPECT_FLOAT_EQ(r.fontSize, c.expected) << c.text << " " << c.min << ".." << c.max;
        // At the minimum size the text may still be too big, so fitting is promised just for
        // results above it.
        if (c.expected > c.min) {
            EXPECT_FALSE(r.truncated) << c.text;
            EXPECT_LE(r.bounds.height, c.rect.height + 1e-3f) << c.text;
            EXPECT_LE(r.bounds.width, c.rect.width + 1e-3f) << c.text;
        }
        for (const PlacedGlyph& g : r.glyphs) {
            // Glyph boxes are in em units, so the scale of a placed glyph is the chosen font size
            // itself, not a ratio to the size of 10 set in Size10.
            EXPECT_FLOAT_EQ(g.scale, c.expected);
        }
    }
}

TEST(TextLayoutTest, KerningMovesThePairCloser) {
    TextLayoutResult kerned, plain;
    const Rect rect{0, 0, 100, 50};
    LayoutText("AVA", TestFont(), Size10(), rect, kerned);
    // X has the same advance as V but no kerning entry, so any difference between the two layouts
    // comes from the pair.
    LayoutText("AXA", TestFont(), Size10(), rect, plain);
    ASSERT_EQ(kerned.glyphs.size(), 3u);
    // The pair pulls by 0.1 * 10 = 1 unit: V starts at 4, and the second A at 9 because the shift
    // carries on along the line. The width drops from 15 to 14.
    EXPECT_FLOAT_EQ(kerned.glyphs[1].pen.x, 5 + kKernAV * 10);
    EXPECT_FLOAT_EQ(kerned.glyphs[2].pen.x, 10 + kKernAV * 10) << "V-A is no pair";
    EXPECT_FLOAT_EQ(plain.glyphs[1].pen.x, 5);
    EXPECT_FLOAT_EQ(kerned.lines[0].width, 15 + kKernAV * 10);
    EXPECT_FLOAT_EQ(MeasureText("AV", TestFont(), 10).x, 10 + kKernAV * 10);
}

TEST(TextLayoutTest, TruncationDropsLinesThatDoNotFit) {
    // Each line needs 10 of height plus 12 per line above it.
    struct Case {
        const char* text;
        float height;
        VerticalOverflow overflow;
        int lines;
        bool truncated;
    };
    // Four lines need 10 + 3 * 12 = 46, so 46 keeps them and 45.9 loses the last. Even the first
    // line is dropped at a height of 9, leaving an empty result that is marked as truncated.
    const Case cases[] = {
        {"a\nb\nc\nd", 46, VerticalOverflow::Truncate, 4, false},
        {"a\nb\nc\nd", 45.9f, VerticalOverflow::Truncate, 3, true},
        {"a\nb\nc", 34, VerticalOverflow::Truncate, 3, false},
        {"a\nb\nc\nd", 10, VerticalOverflow::Truncate, 1, true},
        {"a\nb\nc\nd", 9, VerticalOverflow::Truncate, 0, true},
        {"a\nb\nc\nd", 9, VerticalOverflow::Overflow, 4, false},
    };
    for (const Case& c : cases) {
        TextSettings s = Size10();
        s.verticalOverflow = c.overflow;
        TextLayoutResult r;
        LayoutText(c.text, TestFont(), s, {0, 0, 100, c.height}, r);
        EXPECT_EQ(r.lineCount(), c.lines) << c.height;
        EXPECT_EQ(r.truncated, c.truncated) << c.height;
        // Each line holds one letter and newlines place no glyph, so the glyph count equals the
        // number of lines shown.
        EXPECT_EQ(static_cast<int>(r.glyphs.size()), c.lines) << "only shown lines place glyphs";
    }
}

TEST(TextLayoutTest, DecodesUtf8AndFallsBackForMissingOrBrokenCharacters) {
    struct Case {
        std::string text;
        std::u32string drawn;
    };
    const char32_t e = kEAcute, euro = kEuro;
    // The literals are split after some escapes because a hex escape takes in every hex digit that
    // follows, and 'a', 'b' and '5' are hex digits. The number of fallbacks matters as well: a
    // valid start that is cut short counts once, but in the overlong and surrogate forms the
    // second byte cannot follow the first, so each byte counts by itself.
    const Case cases[] = {
        {"a\xC3\xA9"
         "b",
         {U'a', e, U'b'}},
        {"\xE2\x82\xAC"
         "5",
         {euro, U'5'}},
        {"a\xFF"
         "b",
         U"a?b"},  // never a UTF-8 byte
        {"\x80"
         "a",
         U"?a"},  // stray continuation
        {"\xE2\x82"
         "a",
         U"?a"},                   // cut short: one fallback, then 'a' again
        {"a\xC3", U"a?"},          // cut by the end
        {"\xC0\xAF", U"??"},       // overlong '/'
        {"\xED\xA0\x80", U"???"},  // surrogate
        {"\xC3\xBC", U"?"},        // valid, but the font lacks it
        {"a\tb\r\n", U"ab"},       // control characters draw nothing
    };
    for (const Case& c : cases) {
        TextLayoutResult r;
        LayoutText(c.text, TestFont(), Size10(), {0, 0, 500, 50}, r);
        EXPECT_EQ(Drawn(r), c.drawn) << c.text;
    }
    // Without '?' the fallback is missing too. The text has both a malformed byte and a
    // well-formed character the font lacks, so both ways into the fallback are covered.
    static const Atlas bare = MakeTextAtlas(/*withQuestionMark=*/false);
    TextLayoutResult r;
    LayoutText(
        "a\xFF\xC3\xBC"
        "b",
        bare.font(), Size10(), {0, 0, 500, 50}, r);
    EXPECT_EQ(Drawn(r), U"ab") << "no '?' either: skipped";
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(r.glyphs[1].pen.x, 5) << "a skipped character takes no room";
}

TEST(TextLayoutTest, MeasuresPreferredSize) {
    const Vec2 oneLine = MeasureText("aaa bb", TestFont(), 10);
    EXPECT_FLOAT_EQ(oneLine.x, 30);
    EXPECT_FLOAT_EQ(oneLine.y, 10);
    // The last two arguments are the line spacing factor and the wrap width. The text breaks into
    // "aaa" and "bb", so the width is the wider 15 and not the limit of 20, and the second line
    // adds 12 * 1.5 = 18.
    const Vec2 wrapped = MeasureText("aaa bb", TestFont(), 10, 1.5f, 20);
    EXPECT_FLOAT_EQ(wrapped.x, 15);
    EXPECT_FLOAT_EQ(wrapped.y, 10 + 18);
    EXPECT_EQ(MeasureText("", TestFont(), 10), Vec2{});
}

TEST(TextLayoutTest, RelayoutKeepsTheResultsStorage) {
    TextLayoutResult r;
    const std::string longText(200, 'a');
    // The long text comes first so that the vectors grow to their full size here. The rect is tall
    // enough to keep each line.
    LayoutText(longText, TestFont(), Size10(), {0, 0, 300, 2000}, r);
    const auto* glyphs = r.glyphs.data();
    const auto* lines = r.lines.data();
    LayoutText("short text", TestFont(), Size10(), {0, 0, 300, 2000}, r);
    LayoutText(longText, TestFont(), Size10(), {0, 0, 300, 2000}, r);
    // Equal addresses show that the short layout in between did not release the buffers and that
    // the second long one fitted into them without allocating again.
    EXPECT_EQ(r.glyphs.data(), glyphs);
    EXPECT_EQ(r.lines.data(), lines);
    // 300 / 5 = 60 glyphs a line splits 200 into 60, 60, 60 and 20.
    EXPECT_EQ(r.lineCount(), 4);  // 60 glyphs a line
}

}  // namespace
}  // namespace engine::ui::test
