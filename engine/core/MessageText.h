#pragma once
// Input quoted in a message: cut to a readable length and with every control byte written as
// \xNN, so a huge or binary input never floods the log or drives the terminal.
//
//   engine::MessageText("abc\x1b[2J")        // "abc\x1b[2J" with the escape byte spelled out
//   engine::MessageText(std::string(10'000'000, 'x'), 40)   // 40 characters, then "..."

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string MessageText(std::string_view raw, size_t limit = 60);

}  // namespace engine
