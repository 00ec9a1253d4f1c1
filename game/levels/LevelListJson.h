#pragma once
// The saved level order ("LevelList") as text: one object with the single member "levels", an
// array of level scene indices in play order.
//
//   std::string text = EncodeLevelList({2, 0, 1});    // {"levels":[2,0,1]}
//   std::vector<int> order;
//   std::string error;    // "$.levels[1]: expected a level index from 0 to ..., found -4"
//   if (!DecodeLevelList(text, order, error)) ...      // order is left untouched
//
// Decoding is strict, since the text comes from the player's store, where anything may have
// been written: JSON syntax (line and column), the shape (JSON path), every index within range,
// at most kMaxLevelListSize entries. The error is one line; `out` changes only on success.

#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kMaxLevelListSize = 100000;
inline constexpr int kMaxLevelIndex = 99999;

bool DecodeLevelList(std::string_view json, std::vector<int>& out, std::string& error);
std::string EncodeLevelList(const std::vector<int>& levels);
