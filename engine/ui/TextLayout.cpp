#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr uint32_t kInvalid = 0xFFFFFFFFu;
// Slack for float sums that land exactly on the rectangle's edge (own units).
constexpr float kFitSlack = 1e-3f;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The code point at `i`, moving `i` past it. A malformed sequence (stray continuation, overlong
// form, surrogate, beyond U+10FFFF, cut short) yields kInvalid and skips the bytes that began it
// validly, so one broken character reads as one fallback and the next character is read afresh.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    size_t length;
    uint32_t cp;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        ++i;
        return kInvalid;
    }
    for (size_t k = 1; k < length; ++k) {
        const bool valid = i + k < s.size() && (k == 1 ? byte(i + k) >= low && byte(i + k) <= high
                                                       : IsContinuation(byte(i + k)));
        if (!valid) {
            i += k;
            return kInvalid;
        }
        cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

// The glyph drawn for a code point; null for nothing drawn.
const Glyph* Resolve(const Font& font, uint32_t cp) {
    if (cp < 0x20 || cp == 0x7F) return nullptr;  // control characters
    if (cp != kInvalid)
        if (const Glyph* g = font.Find(cp)) return g;
    return font.Find('?');
}

float Advance(const Font& font, const Glyph* previous, const Glyph& glyph) {
    return (previous ? font.Kerning(previous->codepoint, glyph.codepoint) : 0) + glyph.advance;
}

// Calls fn(glyph, penX) for each drawn glyph of text[begin, end), penX in ems from the start
// (kerning applied); returns the width in ems.
template <class Fn>
float ForEachGlyph(std::string_view text, size_t begin, size_t end, const Font& font, Fn&& fn) {
    float x = 0;
    const Glyph* previous = nullptr;
    for (size_t i = begin; i < end;) {
        const Glyph* g = Resolve(font, DecodeUtf8(text, i));
        if (!g) continue;
        if (previous) x += font.Kerning(previous->codepoint, g->codepoint);
        fn(*g, x);
        x += g->advance;
        previous = g;
    }
    return x;
}

float MeasureEms(std::string_view text, size_t begin, size_t end, const Font& font,
                 const Glyph*& last) {
    last = nullptr;
    return ForEachGlyph(text, begin, end, font, [&](const Glyph& g, float) { last = &g; });
}

// Splits the text into lines no wider than maxWidth ems, calling line(begin, end, widthEms) for
// each. True when some word had to be broken between its characters.
template <class LineFn>
bool BreakLines(std::string_view text, const Font& font, float maxWidth, LineFn&& line) {
    bool brokeWord = false;
    size_t lineBegin = 0;
    float x = 0;
    float inkEnd = 0;                 // x after the line's last glyph that is not a space
    const Glyph* previous = nullptr;  // last glyph on the line so far; null: the line is empty
    size_t lastBreak = std::string_view::npos;  // the last space after ink on the line
    float breakWidth = 0;                       // inkEnd at that space
    bool ink = false;

    // Trailing spaces stay out of the line (and of its width).
    const auto emit = [&](size_t begin, size_t end, float width) {
        while (end > begin && text[end - 1] == ' ') --end;
        line(begin, end, width);
    };
    const auto startLine = [&](size_t begin) {
        lineBegin = begin;
        x = inkEnd = 0;
        ink = false;
        previous = nullptr;
        lastBreak = std::string_view::npos;
    };

    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const uint32_t cp = DecodeUtf8(text, i);
        if (cp == '\n') {
            emit(lineBegin, at, inkEnd);
            startLine(i);
            continue;
        }
        const Glyph* g = Resolve(font, cp);
        if (!g) continue;
        const bool space = cp == ' ';
        float advance = Advance(font, previous, *g);
        if (!space && previous && x + advance > maxWidth) {
            if (lastBreak != std::string_view::npos) {
                emit(lineBegin, lastBreak, breakWidth);
                const size_t wordBegin = lastBreak + 1;  // no spaces from here to `at`
                startLine(wordBegin);
                x = inkEnd = MeasureEms(text, wordBegin, at, font, previous);
                ink = previous != nullptr;
                advance = Advance(font, previous, *g);
            }
            if (previous && x + advance > maxWidth) {
                emit(lineBegin, at, inkEnd);
                brokeWord = true;
                startLine(at);
                advance = g->advance;
            }
        }
        if (space && ink) {
            lastBreak = at;
            breakWidth = inkEnd;
        }
        x += advance;
        previous = g;
        if (!space) {
            inkEnd = x;
            ink = true;
        }
    }
    if (!text.empty()) emit(lineBegin, text.size(), inkEnd);
    return brokeWord;
}

struct Metrics {
    int lines = 0;
    float widestEms = 0;
    bool brokeWord = false;
};

Metrics Measure(std::string_view text, const Font& font, float maxWidthEms) {
    Metrics m;
    m.brokeWord = BreakLines(text, font, maxWidthEms, [&](size_t, size_t, float width) {
        ++m.lines;
        m.widestEms = std::max(m.widestEms, width);
    });
    return m;
}

float LineBoxEms(const Font& font) {
    return font.ascender - font.descender;
}

float BlockHeight(const Font& font, int lines, float fontSize, float lineSpacing) {
    if (lines <= 0) return 0;
    return (LineBoxEms(font) + (lines - 1) * font.lineHeight * lineSpacing) * fontSize;
}

float MaxWidthEms(const TextSettings& settings, const Rect& rect, float fontSize) {
    return settings.wrap ? (rect.width + kFitSlack) / fontSize : kNoWrap;
}

bool Fits(std::string_view text, const Font& font, const TextSettings& settings, const Rect& rect,
          float fontSize) {
    const Metrics m = Measure(text, font, MaxWidthEms(settings, rect, fontSize));
    return !m.brokeWord && m.widestEms * fontSize <= rect.width + kFitSlack &&
           BlockHeight(font, m.lines, fontSize, settings.lineSpacing) <= rect.height + kFitSlack;
}

float ChooseBestFit(std::string_view text, const Font& font, const TextSettings& settings,
                    const Rect& rect) {
    const float low = std::max(std::min(settings.bestFitMin, settings.bestFitMax), 1.0f);
    const float high = std::max(std::max(settings.bestFitMin, settings.bestFitMax), low);
    if (Fits(text, font, settings, rect, high)) return high;
    // Sizes low + k for whole k below high: the largest that fits, by halving (a smaller
    // size never needs more room).
    if (!Fits(text, font, settings, rect, low)) return low;
    int good = 0;
    int bad = static_cast<int>(std::ceil(high - low));  // low + bad >= high: too large
    while (bad - good > 1) {
        const int mid = (good + bad) / 2;
        if (Fits(text, font, settings, rect, low + static_cast<float>(mid)))
            good = mid;
        else
            bad = mid;
    }
    return low + static_cast<float>(good);
}

}  // namespace

void LayoutText(std::string_view text, const Font& font, const TextSettings& settings,
                const Rect& rect, TextLayoutResult& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.truncated = false;
    const float size =
        settings.bestFit ? ChooseBestFit(text, font, settings, rect) : settings.fontSize;
    out.fontSize = size;

    const int column = static_cast<int>(settings.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(settings.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const float anchorX = rect.x + rect.width * 0.5f * static_cast<float>(column);
    if (size <= 0) {
        out.bounds = {anchorX, rect.y + rect.height * (1 - 0.5f * static_cast<float>(row)), 0, 0};
        return;
    }

    BreakLines(
        text, font, MaxWidthEms(settings, rect, size), [&](size_t begin, size_t end, float width) {
            out.lines.push_back(
                {static_cast<uint32_t>(begin), static_cast<uint32_t>(end), {}, width * size});
        });

    const float lineAdvance = font.lineHeight * settings.lineSpacing * size;
    if (settings.verticalOverflow == VerticalOverflow::Truncate) {
        const float room = rect.height + kFitSlack - LineBoxEms(font) * size;
        size_t fit = 0;
        if (room >= 0)
            fit = lineAdvance > 0 ? static_cast<size_t>(std::floor(room / lineAdvance)) + 1
                                  : out.lines.size();
        if (fit < out.lines.size()) {
            out.lines.resize(fit);
            out.truncated = true;
        }
    }

    const int count = out.lineCount();
    const float block = BlockHeight(font, count, size, settings.lineSpacing);
    const float top = row == 0   ? rect.yMax()
                      : row == 1 ? rect.y + rect.height * 0.5f + block * 0.5f
                                 : rect.y + block;
    float left = anchorX, right = anchorX;
    float baseline = top - font.ascender * size;
    for (TextLine& line : out.lines) {
        const float x = column == 0   ? rect.x
                        : column == 1 ? rect.x + (rect.width - line.width) * 0.5f
                                      : rect.xMax() - line.width;
        line.origin = {x, baseline};
        if (&line == &out.lines.front() || x < left) left = x;
        if (&line == &out.lines.front() || x + line.width > right) right = x + line.width;
        ForEachGlyph(text, line.begin, line.end, font, [&](const Glyph& g, float penEms) {
            if (g.rect.w > 0 && g.rect.h > 0)
                out.glyphs.push_back({&g, {x + penEms * size, baseline}, size});
        });
        baseline -= lineAdvance;
    }
    out.bounds = {left, top - block, right - left, block};
}

Vec2 MeasureText(std::string_view text, const Font& font, float fontSize, float lineSpacing,
                 float maxWidth) {
    if (fontSize <= 0) return {};
    const Metrics m = Measure(text, font, (maxWidth + kFitSlack) / fontSize);
    return {m.widestEms * fontSize, BlockHeight(font, m.lines, fontSize, lineSpacing)};
}

}  // namespace engine::ui
