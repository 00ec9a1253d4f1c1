/*
 * Turns the palette's JSON into colour entries and reports what is wrong with them. Problems go to
 * the reader as they are met and reading carries on, so one pass can name several.
 * LoadColorPalette hands ReadColorPalette to the asset loader, and ShippedColorPalette keeps the
 * outcome of a single load for the whole run.
 */
#include "game/visuals/ColorPalette.h"

#include <cstdio>
#include <string>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/DataAsset.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" (opaque) or "#RRGGBBAA".
bool ReadColor(const engine::JsonReader& json, engine::Color& out) {
    const nlohmann::json* v = json.value();
    if (v && v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        // Alpha starts at 1, so the seven-character form, which fills only three channels, comes
        // out opaque.
        float channels[4] = {1, 1, 1, 1};
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Each pair of digits is one byte: "E8" is 14 * 16 + 8 = 232, or about 0.91. The length
        // check in `ok` keeps both the digit reads and the channel index in bounds.
        for (size_t c = 0; ok && 1 + 2 * c < s.size(); ++c) {
            const int hi = HexDigit(s[1 + 2 * c]), lo = HexDigit(s[2 + 2 * c]);
            ok = hi >= 0 && lo >= 0;
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (ok) {
            out = {channels[0], channels[1], channels[2], channels[3]};
            return true;
        }
    }
    json.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return false;
}

void ReadEntryColor(const engine::JsonReader& entry, const char* field, engine::Color& out) {
    const engine::JsonReader json = entry[field];
    // FF divides to exactly 1, so only a lower alpha goes on to the warning.
    if (!ReadColor(json, out) || out.a >= 1) return;
    char alpha[8];
    // Adding a half undoes the rounding of the division by 255, so the warning shows the byte as
    // written: 80 in the file prints as 80.
    std::snprintf(alpha, sizeof alpha, "%02X", static_cast<int>(out.a * 255 + 0.5f));
    json.Warning(std::string("translucent (alpha ") + alpha +
                 "); whatever lies behind shows through. FixColorAlpha makes it opaque");
}

}  // namespace

void ColorPalette::FixColorAlpha() {
    for (ColorBP& entry : colors)
        for (engine::Color* c : {&entry.blockColor, &entry.TopColor, &entry.BottomColor}) c->a = 1;
}

void ReadColorPalette(const engine::JsonReader& json, ColorPalette& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"colors"});
    const engine::JsonReader colors = json["colors"];
    colors.ForEach([&](const engine::JsonReader& entry, size_t) {
        ColorBP bp;
        if (entry.ExpectObject()) {
            entry.WarnUnknownFields({"blockColor", "TopColor", "BottomColor"});
            ReadEntryColor(entry, "blockColor", bp.blockColor);
            ReadEntryColor(entry, "TopColor", bp.TopColor);
            ReadEntryColor(entry, "BottomColor", bp.BottomColor);
        }
        // Added even when a field was bad, so the count below stays that of the file and a
        // malformed entry does not also read as a missing one.
        out.colors.push_back(bp);
    });
    if (colors.value() && colors.value()->is_array() && out.colors.size() < 2)
        colors.Expected("at least two entries for the theme to drift between");
}

std::optional<ColorPalette> LoadColorPalette(engine::AssetReport& report) {
    return engine::LoadDataAsset<ColorPalette>(
        engine::ResourceFolder(kColorPaletteFolder).FileOf(kColorPaletteAsset), ReadColorPalette,
        report);
}

std::shared_ptr<const ColorPalette> ShippedColorPalette() {
    // The static also keeps a null result: after a failed load, later calls return null without
    // reading the file again.
    static const std::shared_ptr<const ColorPalette> shipped = [] {
        engine::AssetReport report;
        std::optional<ColorPalette> palette = LoadColorPalette(report);
        report.Log();
        return palette ? std::make_shared<const ColorPalette>(std::move(*palette)) : nullptr;
    }();
    return shipped;
}
