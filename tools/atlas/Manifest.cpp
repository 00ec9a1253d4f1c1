/*
 * Reads the bake settings and the sprite list from a JSON manifest and checks them value by value.
 * Apart from a file that cannot be opened or parsed, or a root that is no object, a problem does
 * not stop the reading: it is added to the error list with its JSON path, and checking goes on, so
 * one run reports as many as it can. Whether the manifest is good is decided at the end by whether
 * the list has grown, and after a failure the output may be partly filled.
 */
#include "tools/atlas/Manifest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace atlas {

namespace {

using nlohmann::json;

// Builds the messages for one manifest. It keeps a reference to the caller's list, so it must not
// outlive that list.
class Checker {
public:
    Checker(std::string file, std::vector<std::string>& errors)
        : file_(std::move(file)), errors_(errors) {}

    // A text value for padding would read: sprites.json: $.padding: expected a whole number from 0
    // to 64, found "ten". A null found stands for a missing key.
    void Expected(const std::string& path, const std::string& expected, const json* found) {
        errors_.push_back(file_ + ": " + path + ": expected " + expected + ", found " +
                          Describe(found));
    }

    // On failure out keeps the value it had, and the problem has already been reported, so callers
    // may ignore the result.
    bool Int(const json& parent, const std::string& parentPath, const char* key, int min, int max,
             int& out) {
        const std::string path = parentPath + "." + key;
        const json* v = parent.contains(key) ? &parent[key] : nullptr;
        // The type is tested before the range, since JSON values of different types still compare
        // in some order. 8.0 is refused too, because it is parsed as a floating-point number.
        if (!v || !v->is_number_integer() || *v < min || *v > max) {
            Expected(path,
                     "a whole number from " + std::to_string(min) + " to " + std::to_string(max),
                     v);
            return false;
        }
        out = v->get<int>();
        return true;
    }

    static std::string Describe(const json* v) {
        if (!v) return "nothing";
        std::string text = v->dump();
        // Long values are cut to 40 characters, 37 of their own and three dots.
        if (text.size() > 40) text = text.substr(0, 37) + "...";
        return text;
    }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

// The name also serves as the picture's file name, so it may hold no dot, slash or space. The
// explicit ranges do not depend on the locale.
bool IsName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Checks one sprite and adds it to out. Each member is checked by itself, so a bad name does not
// hide a bad size.
void ReadSprite(const json& s, const std::string& path, Checker& check,
                std::set<std::string>& names, Manifest& out) {
    if (!s.is_object()) return check.Expected(path, "an object", &s);
    SpriteEntry e;
    const json* name = s.contains("name") ? &s["name"] : nullptr;
    // The lookups use contains first because operator[] on a const object must not be given a
    // missing key.
    if (!name || !name->is_string() || !IsName(name->get<std::string>())) {
        // insert both tests for a duplicate and records the name for later sprites.
        check.Expected(path + ".name", "a name of lower-case letters, digits and _", name);
    } else if (!names.insert(name->get<std::string>()).second) {
        check.Expected(path + ".name", "a name no other sprite has", name);
    } else {
        e.name = name->get<std::string>();
    }
    const json* size = s.contains("size") ? &s["size"] : nullptr;
    // The order of the tests matters: the element count is known to be 2 before the elements are
    // read.
    if (!size || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
        !(*size)[1].is_number_integer() || (*size)[0] < 1 || (*size)[1] < 1 || (*size)[0] > 512 ||
        (*size)[1] > 512) {
        check.Expected(path + ".size", "[width, height] in texels, each 1 to 512", size);
    } else {
        e.width = (*size)[0].get<int>();
        e.height = (*size)[1].get<int>();
    }
    // Optional, and checked after the size because the borders are compared with it. In a sprite
    // 48 wide, left 20 and right 28 just fit.
    if (s.contains("borders")) {
        const json& b = s["borders"];
        bool ok = b.is_array() && b.size() == 4;
        for (size_t i = 0; ok && i < 4; ++i) ok = b[i].is_number_integer() && b[i] >= 0;
        if (ok) {
            for (size_t i = 0; i < 4; ++i) e.borders[i] = b[i].get<int>();
            ok = e.borders[0] + e.borders[2] <= e.width && e.borders[1] + e.borders[3] <= e.height;
        }
        if (!ok) {
            check.Expected(path + ".borders",
                           "[left, bottom, right, top] texels that fit in the sprite's size", &b);
        }
    }
    if (s.contains("solid")) {
        if (!s["solid"].is_boolean()) {
            check.Expected(path + ".solid", "true or false", &s["solid"]);
        } else {
            e.solid = s["solid"].get<bool>();
        }
    }
    // A sprite with problems is added as well; ReadManifest then returns false because of the
    // reported errors.
    out.sprites.push_back(e);
}

}  // namespace

bool ReadManifest(const std::filesystem::path& file, Manifest& out,
                  std::vector<std::string>& errors) {
    // The caller's list may already hold messages, so success is measured against its length at
    // the start.
    const size_t before = errors.size();
    const std::string shown = file.generic_string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(shown + ": cannot open the file");
        return false;
    }
    // With exceptions turned off, a syntax error gives a discarded value, tested next.
    const json root = json::parse(in, nullptr, false);
    if (root.is_discarded()) {
        errors.push_back(shown + ": not valid JSON");
        return false;
    }
    Checker check(shown, errors);
    if (!root.is_object()) {
        check.Expected("$", "an object", &root);
        return false;
    }
    check.Int(root, "$", "spread", 1, 64, out.spread);
    check.Int(root, "$", "padding", 0, 64, out.padding);
    check.Int(root, "$", "oversample", 1, 32, out.oversample);

    const json* font = root.contains("font") ? &root["font"] : nullptr;
    if (!font || !font->is_object()) {
        check.Expected("$.font", "an object", font);
    } else {
        check.Int(*font, "$.font", "pixelsPerEm", 8, 256, out.pixelsPerEm);
        if (font->contains("extraCodepoints")) {
            const json& extras = (*font)["extraCodepoints"];
            if (!extras.is_array()) check.Expected("$.font.extraCodepoints", "an array", &extras);
            // The loop tests is_array again because a wrong type was reported above without
            // leaving the block.
            for (size_t i = 0; extras.is_array() && i < extras.size(); ++i) {
                const json& cp = extras[i];
                // The range starts at 127 because the bake adds 32 to 126 by itself. Repeated
                // extras are accepted here and merged when the code point list is built.
                if (!cp.is_number_integer() || cp < 127 || cp > 0x10FFFF) {
                    check.Expected("$.font.extraCodepoints[" + std::to_string(i) + "]",
                                   "a code point past ASCII (127 to 1114111)", &cp);
                } else {
                    out.extraCodepoints.push_back(cp.get<uint32_t>());
                }
            }
        }
    }

    const json* sprites = root.contains("sprites") ? &root["sprites"] : nullptr;
    if (!sprites || !sprites->is_array()) {
        check.Expected("$.sprites", "an array", sprites);
    } else {
        // One set serves the whole list, so names are compared across all sprites.
        std::set<std::string> names;
        for (size_t i = 0; i < sprites->size(); ++i) {
            ReadSprite((*sprites)[i], "$.sprites[" + std::to_string(i) + "]", check, names, out);
        }
    }
    return errors.size() == before;
}

}  // namespace atlas
