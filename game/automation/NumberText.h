#pragma once
// Strict number reading for command lines and scripts: the whole text must be the number.

#include <cstdint>
#include <optional>
#include <string_view>

namespace automation {

std::optional<double> ParseFiniteNumber(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);
std::optional<std::uint64_t> ParseUnsigned(std::string_view text);

}  // namespace automation
