#pragma once
// ringmerge-triangulate: cuts a polygon into triangles by ear clipping. RunTriangulateTool is the
// whole program; main() passes argv and the standard streams, tests their own.
//
//   ringmerge-triangulate [FILE]        (no FILE, or "-": standard input)
//   in:  {"points": [[0, 0], [1, 0], [1, 1], [0, 1]]}
//   out: {"indices": [3, 2, 1, 1, 0, 3]}
//
// The output is one line: three corner indices per triangle, each triangle clockwise (y up).
// Fewer than three corners, or corners all on one line, give no triangle. Bad input (unreadable
// file, not JSON, not a list of [x, y] number pairs) gets one line on the error stream naming what
// and where, and exit status 2.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

int RunTriangulateTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err);

std::string TriangulateToolHelp();
