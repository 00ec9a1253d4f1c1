/*
 * Copies input byte by byte into a printable form, stopping before the piece that would pass the
 * limit.
 */
#include "engine/core/MessageText.h"

namespace engine {

std::string MessageText(std::string_view raw, size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    size_t i = 0;
    for (; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        const bool control = c < 0x20 || c == 0x7f;
        // An escape is four characters and never split: with limit 5, "ab" and a newline would
        // need 6, so the result is "ab...".
        const size_t width = control ? 4 : 1;
        if (shown.size() + width > limit) break;
        // A multi-byte UTF-8 character is kept whole or left out whole.
        if (c >= 0xc0) {
            size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
            if (shown.size() + length > limit) break;
        }
        if (control) {
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 15];
        } else {
            shown += static_cast<char>(c);
        }
    }
    // The dots mark a cut and come on top of the limit.
    if (i < raw.size()) shown += "...";
    return shown;
}

}  // namespace engine
