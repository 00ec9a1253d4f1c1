#pragma once
// The level order: level scene indices in play order, stored under "LevelList" as
// {"levels":[2,0,1]}.

#include <string>
#include <string_view>
#include <vector>

namespace Zavo::Managers::Scene {

struct LevelList {
    std::vector<int> levels;
};

}  // namespace Zavo::Managers::Scene

// Exactly one member "levels", an array of integers; anything else is refused with one line
// naming the place ("$.levels[3]: expected an integer, found \"x\"").
bool DecodeLevelList(std::string_view json, std::vector<int>& out, std::string& error);
std::string EncodeLevelList(const std::vector<int>& levels);
