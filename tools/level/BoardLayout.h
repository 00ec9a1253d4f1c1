#pragma once
// Pillar positions for a portrait phone board: x within [-2.5, 2.5] of the stage row. Up to four
// pillars stand in one row at z = 0; five to eight zig-zag over two rows (even build indices in
// the back row at z = 1.8, odd ones in front at z = 0), so that no pillar hides another from a
// camera in front of the board.

#include <vector>

#include "engine/core/Vector.h"

inline constexpr int kMaxLayoutPillars = 8;

std::vector<engine::Vec3> BoardLayout(int pillars);
