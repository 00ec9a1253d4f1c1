/*
 * Turns whole strings into numbers through the C library and gives nullopt for anything else. Each
 * parser refuses empty text, clears errno, then requires that the conversion reached the end of
 * the string without a range error. Character checks shut out forms the library itself would take.
 */
#include "game/automation/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace automation {

std::optional<double> ParseFiniteNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string s(text);
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(s.c_str(), &end);
    // A leftover such as the x in 12x leaves end short of the string's end; 1e999 becomes infinity
    // and is refused.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    // strtod also takes hexadecimal and leading blanks; scripts mean plain decimals.
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string s(text);
    for (size_t i = 0; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])) && !(i == 0 && s[i] == '-'))
            return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || errno == ERANGE) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Checked before the conversion because strtoull accepts -1 and wraps it to the largest value.
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    std::string s(text);
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(s.c_str(), &end, 10);
    if (end != s.c_str() + s.size() || errno == ERANGE) return std::nullopt;
    return value;
}

}  // namespace automation
