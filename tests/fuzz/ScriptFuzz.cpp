// Automation scripts: any text parses or fails with one "source:line: what" message, and a
// parsed script describes its targets the way they were written.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/automation/Script.h"
#include "tests/fuzz/support/ReportChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    automation::Script script;
    std::string error;
    if (!automation::ParseScript(text, "moves.txt", script, error, 1080, 1920)) {
        fuzz::Check(error.rfind("moves.txt:", 0) == 0, "a script error names the file first");
        fuzz::CheckMessageLine(error);
        return 0;
    }
    for (const automation::ScriptCommand& command : script.commands) {
        fuzz::Check(command.line >= 1, "every command knows its line");
        fuzz::CheckMessageLine(command.target.Describe());
    }
    return 0;
}
