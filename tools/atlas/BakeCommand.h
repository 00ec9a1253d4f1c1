#pragma once
// ringmerge-atlas --manifest sprites.json --font Font.ttf --pictures DIR --out DIR
//
// Bakes the font's glyphs (ASCII 32..126 and the manifest's extra code points) and every sprite
// of the manifest (DIR/<name>.png, drawn from its SVG at the manifest's oversampling) into
// DIR/atlas.png and DIR/atlas.json. Returns the process exit code; problems go to `err`, one a
// line.

#include <ostream>
#include <string>
#include <vector>

int RunAtlasBaker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
