/*
 * Spreads the pillars evenly along x, centred on zero, in one row or two alternating ones.
 */
#include "tools/level/BoardLayout.h"

#include <algorithm>

std::vector<engine::Vec3> BoardLayout(int pillars) {
    std::vector<engine::Vec3> out;
    if (pillars <= 0) return out;
    // Handled apart because the spacing below divides by pillars - 1.
    if (pillars == 1) return {{0, 0, 0}};
    if (pillars <= 4) {
        // Three pillars keep 1.7 and span -1.7 to 1.7; four shrink to 5 / 3.
        float spacing = std::min(1.7f, 5.0f / static_cast<float>(pillars - 1));
        float start = -spacing * static_cast<float>(pillars - 1) * 0.5f;
        for (int i = 0; i < pillars; ++i)
            out.push_back({start + spacing * static_cast<float>(i), 0, 0});
        return out;
    }
    float spacing = 5.0f / static_cast<float>(pillars - 1);
    for (int i = 0; i < pillars; ++i) {
        out.push_back({-2.5f + spacing * static_cast<float>(i), 0, i % 2 == 0 ? 1.8f : 0.0f});
    }
    return out;
}
