/*
 * Copies the JSON of the gameplay assets into their structs and reports what does not fit. The
 * top-level readers check for an object, warn about unknown fields and then read field by field,
 * passing nested motion, punch and colour values to the smaller readers. They do not stop at the
 * first bad field, so one load can report several problems. Success is not returned by the struct
 * readers; it shows in the report behind the JsonReader.
 */
#include "game/gameplay/GameplayAssetReaders.h"

#include <array>
#include <cctype>
#include <string>

namespace {

// Starts at entry 1 of kObjectTypeNames, so position i in the result stands for enum value i + 1.
// ReadObjectData relies on that shift.
std::vector<std::string_view> ColourNames() {
    std::vector<std::string_view> names;
    for (int i = 1; i <= kObjectTypeColourCount; ++i) names.push_back(kObjectTypeNames[i]);
    return names;
}

// Sets `out` only when the name parses; a missing value, a non-string and an unknown name all get
// the same message and leave it as it was.
void ReadEase(const engine::JsonReader& json, engine::Ease& out) {
    std::string name;
    if (!json.value() || !json.value()->is_string()) {
        json.Expected("an easing name such as \"OutQuad\"");
        return;
    }
    name = json.value()->get<std::string>();
    engine::Ease ease;
    if (!engine::ParseEase(name.c_str(), ease)) {
        json.Expected("an easing name such as \"OutQuad\"");
        return;
    }
    out = ease;
}

// Reads a number that must be above 0, or at least 0 with allowZero. On failure `out` keeps its
// earlier value and the result is false.
bool ReadPositiveFloat(const engine::JsonReader& json, float& out, bool allowZero) {
    float v = 0;
    if (!json.ReadFloat(v)) return false;
    if (v < 0 || (!allowZero && v == 0)) {
        json.Expected(allowZero ? "a number of 0 or more" : "a number above 0");
        return false;
    }
    out = v;
    return true;
}

// The value of one hex digit in either case, or -1 for any other character: '7' gives 7, 'b' and
// 'B' give 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

void ReadMoveData(const engine::JsonReader& json, MoveData& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"Jump", "JumpPower", "Time", "Delay", "Ease"});
    json["Jump"].ReadBool(out.Jump);
    ReadPositiveFloat(json["JumpPower"], out.JumpPower, true);
    // Time must be above 0, while JumpPower and Delay may be 0.
    ReadPositiveFloat(json["Time"], out.Time, false);
    ReadPositiveFloat(json["Delay"], out.Delay, true);
    ReadEase(json["Ease"], out.Ease);
}

void ReadPunchData(const engine::JsonReader& json, PunchData& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"Punch", "Time", "Vib", "Elasticity"});
    json["Punch"].ReadVec3(out.Punch);
    ReadPositiveFloat(json["Time"], out.Time, false);
    json["Vib"].ReadInt(out.Vib, 0);
    // Read into a local first, so a number outside 0 to 1 is reported without replacing the value
    // in `out`.
    float elasticity = out.Elasticity;
    if (json["Elasticity"].ReadFloat(elasticity)) {
        if (elasticity < 0 || elasticity > 1)
            json["Elasticity"].Expected("a number from 0 to 1");
        else
            out.Elasticity = elasticity;
    }
}

void ReadGameData(const engine::JsonReader& json, GameData& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"LoseWaitTime", "AimRotationSpeed", "ThrowingMaximumForce"});
    json["LoseWaitTime"].ReadFloat(out.LoseWaitTime);
    json["AimRotationSpeed"].ReadFloat(out.AimRotationSpeed);
    json["ThrowingMaximumForce"].ReadFloat(out.ThrowingMaximumForce);
}

void ReadGameFeelData(const engine::JsonReader& json, GameFeelData& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"MovingObjectMergeScale", "JumpToMergeAreaMoveData",
                            "JumpToBaseObjectMoveData", "JumpToMergeAreaPlacementMoveData",
                            "MovingObjectSelectStartPunchData", "BaseObjectTakeObjectPunchData",
                            "BaseObjectGiveObjectPunchData", "MergePlatformPlacementPunchData"});
    ReadPositiveFloat(json["MovingObjectMergeScale"], out.MovingObjectMergeScale, false);
    ReadMoveData(json["JumpToMergeAreaMoveData"], out.JumpToMergeAreaMoveData);
    ReadMoveData(json["JumpToBaseObjectMoveData"], out.JumpToBaseObjectMoveData);
    ReadMoveData(json["JumpToMergeAreaPlacementMoveData"], out.JumpToMergeAreaPlacementMoveData);
    ReadPunchData(json["MovingObjectSelectStartPunchData"], out.MovingObjectSelectStartPunchData);
    ReadPunchData(json["BaseObjectTakeObjectPunchData"], out.BaseObjectTakeObjectPunchData);
    ReadPunchData(json["BaseObjectGiveObjectPunchData"], out.BaseObjectGiveObjectPunchData);
    ReadPunchData(json["MergePlatformPlacementPunchData"], out.MergePlatformPlacementPunchData);
}

// Parses the text into channels from 0 to 1 and writes `out` only when every digit is valid. Every
// other input ends at the single message below and returns false.
bool ReadHexColor(const engine::JsonReader& json, engine::Color& out) {
    const nlohmann::json* v = json.value();
    if (v && v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, so the six-digit form yields an opaque colour.
            std::array<float, 4> channels{1, 1, 1, 1};
            bool ok = true;
            // Each pass reads two digits after the '#'. "#FF8000" has 7 characters, so c runs from
            // 0 to 2 and gives 255, 128 and 0, or 1, about 0.502 and 0; the 9-character form adds
            // a fourth pass for alpha. The length check above guarantees that both digits of a
            // pair exist.
            for (size_t c = 0; c * 2 + 1 < s.size(); ++c) {
                int hi = HexDigit(s[1 + c * 2]), lo = HexDigit(s[2 + c * 2]);
                ok = ok && hi >= 0 && lo >= 0;
                if (ok) channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {channels[0], channels[1], channels[2], channels[3]};
                return true;
            }
        }
    }
    json.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return false;
}

// Builds the colour table row by row, tracking which colours occurred so that duplicates and gaps
// can both be reported.
void ReadObjectData(const engine::JsonReader& json, ObjectData& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"ObjectInfos"});
    const std::vector<std::string_view> names = ColourNames();
    // Indexed by enum value, hence the extra entry; slot 0 is not used because the ring colours
    // start at 1.
    std::array<bool, kObjectTypeColourCount + 1> seen{};
    json["ObjectInfos"].ForEach([&](const engine::JsonReader& row, size_t) {
        // Leaves only this row; the loop goes on with the next one.
        if (!row.ExpectObject()) return;
        row.WarnUnknownFields({"TargetObjectType", "Material"});
        ObjectInfo info;
        int index = 0;
        if (row["TargetObjectType"].ReadName(index, names, "a ring colour such as \"RedObject\"")) {
            // ReadName gives a position in `names`, which lacks enum value 0: position 0 becomes
            // ObjectType 1.
            info.TargetObjectType = static_cast<ObjectType>(index + 1);
            if (seen[index + 1])
                row["TargetObjectType"].Error("colour listed twice; each colour has one row");
            seen[index + 1] = true;
        }
        const engine::JsonReader material = row["Material"];
        if (material.ExpectObject()) {
            material.WarnUnknownFields({"Color"});
            engine::Color color;
            if (ReadHexColor(material["Color"], color))
                info.Material = engine::Material::Lit(color);
        }
        // The row is added even if its colour or material was faulty, so the rows alone do not
        // show that the table is valid; the report does.
        out.ObjectInfos.push_back(std::move(info));
    });
    // Gaps are looked for only in a real array. A missing or mistyped ObjectInfos would otherwise
    // add a warning for every colour.
    if (json["ObjectInfos"].value() && json["ObjectInfos"].value()->is_array()) {
        for (int i = 1; i <= kObjectTypeColourCount; ++i)
            if (!seen[i])
                json["ObjectInfos"].Warning("no row for " + std::string(kObjectTypeNames[i]) +
                                            "; its rings would have no material");
    }
}
