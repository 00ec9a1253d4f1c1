#pragma once
// The difficulty curve of a catalogue: for each level in play order the solver's figures and the
// casual player's loss rate, as report lines, as CSV and (through tools/level/plot_curve.py) as
// a picture.

#include <string>
#include <vector>

#include "tools/level/CasualBot.h"
#include "tools/level/LevelCheck.h"

struct CurvePoint {
    int index = 0;  // from 1, in the order given
    LevelCheck check;
    CasualRecord casual;
};

CurvePoint MeasureLevel(int index, const std::string& file, const rules::SolveOptions& solve,
                        const CasualBotOptions& bot);

// "  7  assets/levels/Level7.json  moves 21  detours 1  safe 88%  peak 6/7  loss 34.0%".
std::string CurveLine(const CurvePoint& point, const rules::SolveOptions& solve);
// A header line and one line per level: index,file,moves,detours,safe_move_share,peak_merge,
// merge_slots,plays,loss_rate.
std::string CurveCsv(const std::vector<CurvePoint>& points, const rules::SolveOptions& solve);
// The catalogue in three lines: average loss of each third, levels at 30 % or more, the hardest.
std::string CurveSummary(const std::vector<CurvePoint>& points);
