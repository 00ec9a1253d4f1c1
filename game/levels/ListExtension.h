#pragma once
// List helpers of level progression.
//
//   Zavo::Extensions::ListExtension::Shuffle(order);   // Fisher-Yates on the global generator

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Zavo::Extensions {

struct ListExtension {
    // From the end: each step draws k in [0, m) and swaps element m-1 with it. Lists of 0 or 1
    // elements draw nothing.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        int m = static_cast<int>(list.size());
        while (m > 1) {
            const int k = engine::Random::Range(0, m);
            --m;
            Swap(list, m, k);
        }
        return list;
    }

    template <class T>
    static void Swap(std::vector<T>& list, int indexA, int indexB) {
        std::swap(list[static_cast<size_t>(indexA)], list[static_cast<size_t>(indexB)]);
    }

    // Removes the first element equal to `objToRemove`, if any; returns `objToRemove` either way.
    template <class T>
    static T Zavo_Remove(std::vector<T>& list, const T& objToRemove) {
        auto it = std::find(list.begin(), list.end(), objToRemove);
        if (it != list.end()) list.erase(it);
        return objToRemove;
    }
};

}  // namespace Zavo::Extensions
