#pragma once
// Orders ZavoBehaviour by priorityLevel: 1 when x's is greater, -1 when smaller, 0 when equal.

#include "game/app/ZavoBehaviour.h"

namespace Zavo::Managers::Game {

class ZavoBehaviourComparetor {
public:
    int Compare(const ZavoBehaviour* x, const ZavoBehaviour* y) const {
        if (x->priorityLevel > y->priorityLevel) return 1;
        if (x->priorityLevel < y->priorityLevel) return -1;
        return 0;
    }
    // As a strict ordering for std::sort.
    bool operator()(const ZavoBehaviour* x, const ZavoBehaviour* y) const {
        return Compare(x, y) < 0;
    }
};

}  // namespace Zavo::Managers::Game
