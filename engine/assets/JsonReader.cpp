/*
 * Walks a parsed document with small readers, each holding a pointer to a value, the path that led
 * there and the shared report. Indexing reports nothing: an absent value becomes a null pointer
 * while the path keeps growing, so a chain of lookups yields its one message at the final read,
 * naming the full path. Reads check the type before converting, because the JSON library throws on
 * a mismatch. The document and the report must outlive every reader made from them.
 */
#include "engine/assets/JsonReader.h"

#include <cmath>
#include <limits>

#include "engine/core/MessageText.h"

namespace engine {
namespace {

// Decides between the two path spellings: "Level3" gives $.Level3, while "3rd" or an empty name
// gives the bracketed, quoted form. FieldPath in DataAsset.cpp applies the same rule, so change
// both together or one field will show under two names.
bool IsIdentifier(std::string_view field) {
    if (field.empty()) return false;
    for (char c : field) {
        bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return !(field[0] >= '0' && field[0] <= '9');
}

// Wording for messages only. Both limits together win over the special cases, so 0 and 9 give "an
// integer from 0 to 9", and 0 alone gives "a non-negative integer".
std::string IntegerExpectation(std::optional<int> min, std::optional<int> max) {
    if (min && max) {
        return "an integer from " + std::to_string(*min) + " to " + std::to_string(*max);
    }
    if (min && *min == 0) return "a non-negative integer";
    if (min && *min == 1) return "a positive integer";
    if (min) return "an integer of at least " + std::to_string(*min);
    if (max) return "an integer of at most " + std::to_string(*max);
    return "an integer";
}

}  // namespace

JsonReader::JsonReader(const nlohmann::json& root, AssetReport& report)
    : value_(&root), path_("$"), report_(&report) {}

JsonReader JsonReader::operator[](std::string_view field) const {
    std::string path = path_;
    if (IsIdentifier(field)) {
        path += '.';
        path += field;
    } else {
        path += "[\"";
        path += MessageText(field, 40);
        path += "\"]";
    }
    // Stays null when the parent is absent, is no object or lacks the field. Lookup goes through
    // find because the library's const operator[] has undefined behavior for a missing key.
    const nlohmann::json* child = nullptr;
    if (value_ && value_->is_object()) {
        auto it = value_->find(field);
        if (it != value_->end()) child = &*it;
    }
    return JsonReader(child, std::move(path), report_);
}

JsonReader JsonReader::operator[](size_t index) const {
    const nlohmann::json* child = nullptr;
    // The bounds test must come first: the library does not check an array index here.
    if (value_ && value_->is_array() && index < value_->size()) child = &(*value_)[index];
    return JsonReader(child, path_ + "[" + std::to_string(index) + "]", report_);
}

// A field that holds null counts as present here, though the Optional reads treat it like an
// absent one.
bool JsonReader::Has(std::string_view field) const {
    return value_ && value_->is_object() && value_->find(field) != value_->end();
}

bool JsonReader::ReadInt(int& out, std::optional<int> min, std::optional<int> max) const {
    std::string expected = IntegerExpectation(min, max);
    // True for signed and unsigned integers alike, but not for 3.0, which the parser stores as a
    // floating-point number.
    if (!value_ || !value_->is_number_integer()) {
        Expected(expected);
        return false;
    }
    long long lo = min ? *min : std::numeric_limits<int>::min();
    long long hi = max ? *max : std::numeric_limits<int>::max();
    bool inRange;
    if (value_->is_number_unsigned()) {
        inRange = value_->get<unsigned long long>() <= static_cast<unsigned long long>(hi);
    } else {
        long long v = value_->get<long long>();
        inRange = v >= lo && v <= hi;
    }
    if (!inRange) {
        Expected(expected);
        return false;
    }
    out = value_->get<int>();
    return true;
}

bool JsonReader::ReadFloat(float& out) const {
    // Integers pass as numbers too, so 3 is accepted as well as 3.0.
    if (!value_ || !value_->is_number() || !std::isfinite(value_->get<double>())) {
        Expected("a number");
        return false;
    }
    out = value_->get<float>();
    return true;
}

bool JsonReader::ReadBool(bool& out) const {
    if (!value_ || !value_->is_boolean()) {
        Expected("true or false");
        return false;
    }
    out = value_->get<bool>();
    return true;
}

bool JsonReader::ReadString(std::string& out) const {
    if (!value_ || !value_->is_string()) {
        Expected("a string");
        return false;
    }
    out = value_->get<std::string>();
    return true;
}

bool JsonReader::ReadVec3(Vec3& out) const {
    const char* expected = "an array of three numbers [x, y, z]";
    if (!value_ || !value_->is_array() || value_->size() != 3) {
        Expected(expected);
        return false;
    }
    float xyz[3];
    bool ok = true;
    // Goes on after a bad element so that each one is reported under its own index. For [1, "a",
    // null] that gives two messages, ending in [1] and [2].
    for (size_t i = 0; i < 3; ++i) {
        const nlohmann::json& c = (*value_)[i];
        if (!c.is_number() || !std::isfinite(c.get<double>())) {
            (*this)[i].Expected("a number");
            ok = false;
        } else {
            xyz[i] = c.get<float>();
        }
    }
    // A refused element leaves its slot of xyz unset, so the array may be used only when all three
    // were good.
    if (ok) out = {xyz[0], xyz[1], xyz[2]};
    return ok;
}

bool JsonReader::ReadAssetPath(std::string& out) const {
    const char* expected = "a file path inside the assets folder, as \"sounds/take.wav\"";
    if (!value_ || !value_->is_string()) {
        Expected(expected);
        return false;
    }
    const std::string& text = value_->get_ref<const std::string&>();
    bool inside = text.empty() || (text[0] != '/' && text[0] != '\\');
    // The byte is taken as unsigned so that UTF-8 bytes from 0x80 up pass the lower limit; as
    // signed values they would be negative and refused.
    for (unsigned char c : text) inside = inside && c >= 0x20 && c != 0x7f && c != '\\' && c != ':';
    size_t start = 0;
    // Compares whole segments between slashes: "a/../b" is refused, "a/..b" is not. The <= lets
    // the empty segment of an empty text or after a final slash be looked at, and start then
    // passes the size and ends the loop.
    while (inside && start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        inside = std::string_view(text).substr(start, end - start) != "..";
        start = end + 1;
    }
    if (!inside) {
        Expected(expected);
        return false;
    }
    out = text;
    return true;
}

// The stored number is the position in names, so with {"Red", "Blue"} the string "Blue" gives 1.
// Reordering the list changes the results; the comparison is case-sensitive, and the first of two
// equal names wins.
bool JsonReader::ReadName(int& out, const std::vector<std::string_view>& names,
                          std::string_view expected) const {
    if (value_ && value_->is_string()) {
        const std::string& s = value_->get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == s) {
                out = static_cast<int>(i);
                return true;
            }
        }
    }
    Expected(expected);
    return false;
}

// True does not mean that a value was stored: an absent or null field also returns true. A present
// value of the wrong type is still reported.
bool JsonReader::ReadOptionalString(std::string& out) const {
    if (!value_ || value_->is_null()) return true;
    return ReadString(out);
}

bool JsonReader::ReadOptionalFloat(float& out) const {
    if (!value_ || value_->is_null()) return true;
    return ReadFloat(out);
}

bool JsonReader::ExpectObject() const {
    if (value_ && value_->is_object()) return true;
    Expected("an object");
    return false;
}

// With required false, an absent or null value returns false without a report, but any other value
// that is no array is reported even then.
bool JsonReader::ExpectArray(bool required) const {
    if (value_ && value_->is_array()) return true;
    if (!required && (!value_ || value_->is_null())) return false;
    Expected("an array");
    return false;
}

void JsonReader::ForEach(const std::function<void(const JsonReader&, size_t)>& fn,
                         bool required) const {
    // Past this check value_ is known to be non-null and an array.
    if (!ExpectArray(required)) return;
    for (size_t i = 0; i < value_->size(); ++i) fn((*this)[i], i);
}

// These are warnings, so an unknown field alone does not get the asset refused.
void JsonReader::WarnUnknownFields(const std::vector<std::string_view>& known) const {
    if (!value_ || !value_->is_object()) return;
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool isKnown = false;
        for (std::string_view k : known) isKnown = isKnown || k == it.key();
        if (!isKnown) (*this)[it.key()].Warning("unknown field, ignored");
    }
}

void JsonReader::Expected(std::string_view expected) const {
    report_->Expected(path_, expected, Describe(value_));
}

void JsonReader::Error(std::string_view text) const {
    report_->Error(path_, text);
}

void JsonReader::Warning(std::string_view text) const {
    report_->Warning(path_, text);
}

std::string JsonReader::Describe(const nlohmann::json* value) {
    // A null pointer means the value is absent and reads "nothing"; a JSON null that is present
    // reads "null".
    if (!value) return "nothing";
    switch (value->type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            if (value->empty()) return "an empty array";
            return "an array of " + std::to_string(value->size()) +
                   (value->size() == 1 ? " value" : " values");
        case nlohmann::json::value_t::string: {
            // Quoted and escaped; the dump leaves DEL and bytes of broken UTF-8 as they are.
            std::string s = value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            // The size includes the quotes that the dump adds, so 40 plain characters still take
            // the short branch. The long branch appends a closing quote of its own.
            if (s.size() > 42) return MessageText(s, 38) + "\"";
            return MessageText(s, 42);
        }
        default:
            return value->dump();
    }
}

}  // namespace engine
