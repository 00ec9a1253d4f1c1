/*
 * Measures levels one at a time and turns the results into report lines, CSV rows and a short
 * summary. MeasureLevel does the costly work, first the solver and then, for a level proven
 * winnable, the casual plays; the other functions format the points it returns. A level without a
 * proven win still gets a point and keeps its index, but its casual record stays empty.
 */
#include "tools/level/LevelCurve.h"

#include <cmath>
#include <cstdio>

CurvePoint MeasureLevel(int index, const std::string& file, const rules::SolveOptions& solve,
                        const CasualBotOptions& bot) {
    CurvePoint point;
    point.index = index;
    point.check = CheckLevelFile(file, solve);
    if (point.check.winnable()) point.casual = PlayCasually(*point.check.level, bot);
    return point;
}

namespace {

// The format must consume exactly one double; a result longer than 31 characters is cut, not
// written past the buffer.
std::string Format(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Share(double share) {
    return share < 0 ? "?" : std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

// A file name for CSV: quoted when it holds a comma or a quote.
std::string CsvField(const std::string& text) {
    // Inside the quotes a quote is doubled, so a"b.json becomes "a""b.json".
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted(1, '"');
    for (char c : text) {
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

}  // namespace

std::string CurveLine(const CurvePoint& p, const rules::SolveOptions& solve) {
    std::string line = Format("%3.0f  ", p.index) + p.check.file + "  ";
    // SummaryLine begins with the file name, a colon and a space. The name is already on this
    // line, so that prefix is dropped.
    if (!p.check.winnable())
        return line + SummaryLine(p.check, solve).substr(p.check.file.size() + 2);
    const rules::LevelSolution& s = p.check.solution;
    line += "moves " + std::to_string(s.minMoves) + "  detours " + std::to_string(s.detours) +
            "  safe " + Share(s.safeMoveShare) + "  peak " + std::to_string(s.peakMerge) + "/" +
            std::to_string(solve.mergeSlots) + "  loss " +
            Format("%.1f%%", p.casual.LossRate() * 100);
    // This share is of all plays, not of the losses: with 300 plays, 102 lost and 30 of those at
    // the move bound, the line ends in "loss 34.0% (10.0% too slow)".
    if (p.casual.boundLosses > 0) {
        line +=
            " (" + Format("%.1f%%", 100.0 * p.casual.boundLosses / p.casual.plays) + " too slow)";
    }
    return line;
}

std::string CurveCsv(const std::vector<CurvePoint>& points, const rules::SolveOptions& solve) {
    std::string csv =
        "index,file,moves,detours,safe_move_share,peak_merge,merge_slots,plays,loss_rate\n";
    for (const CurvePoint& p : points) {
        const rules::LevelSolution& s = p.check.solution;
        const bool ok = p.check.winnable();
        // Fields must follow the order of the header's nine columns. A level without a proven win
        // leaves its solver figures and loss rate empty rather than 0, so its row still has nine
        // cells.
        std::vector<std::string> fields = {std::to_string(p.index), CsvField(p.check.file)};
        fields.push_back(ok ? std::to_string(s.minMoves) : std::string());
        fields.push_back(ok ? std::to_string(s.detours) : std::string());
        fields.push_back(ok && s.safeMoveShare >= 0 ? Format("%.3f", s.safeMoveShare)
                                                    : std::string());
        fields.push_back(ok ? std::to_string(s.peakMerge) : std::string());
        fields.push_back(std::to_string(solve.mergeSlots));
        fields.push_back(std::to_string(p.casual.plays));
        fields.push_back(ok ? Format("%.4f", p.casual.LossRate()) : std::string());
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i) csv.push_back(',');
            csv.append(fields[i]);
        }
        csv.push_back('\n');
    }
    return csv;
}

std::string CurveSummary(const std::vector<CurvePoint>& points) {
    const size_t n = points.size();
    if (n == 0) return {};
    auto average = [&](size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += points[i].casual.LossRate();
        return to > from ? sum / static_cast<double>(to - from) : 0.0;
    };
    // The middle part takes the remainder: 10 levels split into 3, 4 and 3. With fewer than three
    // levels the outer parts are empty and show 0.0%.
    const size_t third = n / 3, last = n - n / 3;
    int atLeast30 = 0;
    size_t hardest = 0;
    for (size_t i = 0; i < n; ++i) {
        double loss = points[i].casual.LossRate();
        // The small tolerance keeps a rate of exactly 30%, such as 90 of 300, from being missed
        // through floating-point rounding.
        atLeast30 += loss >= 0.3 - 1e-9;
        // The strict comparison names the earliest level when several tie.
        if (loss > points[hardest].casual.LossRate()) hardest = i;
    }
    std::string text = "average loss: first third " + Format("%.1f%%", average(0, third) * 100) +
                       ", middle " + Format("%.1f%%", average(third, last) * 100) +
                       ", last third " + Format("%.1f%%", average(last, n) * 100) + "\n";
    text +=
        "levels at 30% or more: " + std::to_string(atLeast30) + " of " + std::to_string(n) + "\n";
    text += "hardest: " + std::to_string(points[hardest].index) + " " + points[hardest].check.file +
            " " + Format("%.1f%%", points[hardest].casual.LossRate() * 100) + "\n";
    return text;
}
