/*
 * Splits a command's words into positional words, flags and named values, then converts the values
 * on request. The constructor stops at its first mistake, and the number getters keep an earlier
 * error while returning the fallback. A caller can therefore read all its options and check ok()
 * afterwards, which it must, since a fallback alone does not tell an absent option from a bad one.
 */
#include "tools/level/Arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

Arguments::Arguments(const std::vector<std::string>& words, const std::set<std::string>& valued,
                     const std::set<std::string>& flags) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // A single dash does not make an option, so "-5" is positional.
        if (w.size() < 2 || w.compare(0, 2, "--") != 0) {
            positional_.push_back(w);
            continue;
        }
        if (flags.count(w)) {
            flags_.insert(w);
        } else if (valued.count(w)) {
            if (i + 1 >= words.size()) {
                error_ = w + " needs a value";
                return;
            }
            // The next word is taken whatever it looks like, so negative values work; a repeated
            // option keeps its last value.
            values_[w] = words[++i];
        } else {
            error_ = "unknown option '" + w + "'";
            return;
        }
    }
}

long long Arguments::Integer(const std::string& name, long long fallback, long long min,
                             long long max) {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const std::string& text = it->second;
    char* end = nullptr;
    // strtoll never clears errno, so an old ERANGE would reject a good number.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // For "12x" parsing stops at the x, so *end is not the terminator.
    if (text.empty() || *end != '\0' || errno == ERANGE || v < min || v > max) {
        if (error_.empty()) {
            error_ = name + ": expected a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", found '" + text + "'";
        }
        return fallback;
    }
    return v;
}

double Arguments::Number(const std::string& name, double fallback, double min, double max) {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const std::string& text = it->second;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod accepts "nan", which would pass both range comparisons.
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < min || v > max) {
        if (error_.empty()) {
            char range[64];
            std::snprintf(range, sizeof range, "%g to %g", min, max);
            error_ = name + ": expected a number from " + range + ", found '" + text + "'";
        }
        return fallback;
    }
    return v;
}

std::string Arguments::Text(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}
