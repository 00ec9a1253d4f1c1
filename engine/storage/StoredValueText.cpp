/*
 * Turns a stored value into a one-letter tag, a colon and a body, and back again. The decoder
 * picks the type by the tag and lets that type's parser judge the body; breaking out of the switch
 * is the shared way to reject.
 */
#include "engine/storage/StoredValueText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// strtof reads leading spaces and signs the encoder never writes; only the encoder's forms pass.
bool LooksLikeEncodedFloat(std::string_view body) {
    if (body.empty()) return false;
    const char first = body[0];
    const bool digitOrSign = first == '-' || (first >= '0' && first <= '9');
    // "-inf" already passes by its sign. The character check below is only a coarse filter: "1-2"
    // gets through it and is refused later, because strtof stops before the end.
    if (!digitOrSign && body != "inf") return false;
    for (char c : body) {
        const bool ok = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' ||
                        c == 'i' || c == 'n' || c == 'f';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string EncodeStoredValue(const StoredValue& value) {
    switch (TypeOf(value)) {
        case StoredType::Int:
            return "i:" + std::to_string(std::get<int32_t>(value));
        case StoredType::Float: {
            char text[32];
            // Nine significant digits bring any finite float back exactly.
            std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(std::get<float>(value)));
            return text;
        }
        case StoredType::String:
            return "s:" + std::get<std::string>(value);
    }
    return {};
}

std::optional<StoredValue> DecodeStoredValue(std::string_view text) {
    // A bare "s:" is long enough and decodes to the empty string.
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string_view body = text.substr(2);
    switch (text[0]) {
        case 'i': {
            int32_t v = 0;
            const char* end = body.data() + body.size();
            auto [at, ec] = std::from_chars(body.data(), end, v);
            // "42x" fails because parsing stops before the end, 2147483648 because it is out of
            // range.
            if (body.empty() || ec != std::errc() || at != end) break;
            return StoredValue(std::in_place_index<0>, v);
        }
        case 'f': {
            if (!LooksLikeEncodedFloat(body)) break;
            // strtof needs a terminating NUL, which a string_view does not promise.
            const std::string copy(body);
            char* end = nullptr;
            const float v = std::strtof(copy.c_str(), &end);
            if (end != copy.c_str() + copy.size() || std::isnan(v)) break;
            return StoredValue(std::in_place_index<1>, v);
        }
        case 's':
            return StoredValue(std::in_place_index<2>, std::string(body));
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace engine
