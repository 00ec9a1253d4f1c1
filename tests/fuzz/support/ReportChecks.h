#pragma once
// Promises every loader's report keeps, whatever the input: each problem is one line, short
// enough to read, with nothing in it that a terminal would act on.

#include <string>

#include "engine/assets/AssetReport.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace fuzz {

inline void CheckMessageLine(const std::string& line) {
    Check(line.size() <= 1024, "a message is at most 1024 characters");
    for (unsigned char c : line) Check(c >= 0x20 && c != 0x7f, "a message has no control bytes");
}

inline void CheckReport(const engine::AssetReport& report) {
    for (const engine::AssetProblem& problem : report.problems()) CheckMessageLine(problem.Line());
}

}  // namespace fuzz
