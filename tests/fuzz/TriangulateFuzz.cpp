// ringmerge-triangulate's input: any text gives either triangles over the given corners (exit 0)
// or one line on the error stream (exit 2).
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/fuzz/support/ReportChecks.h"
#include "tools/triangulate/TriangulateTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    // The streams stand in for the tool's standard input, output and error, so it runs in-process
    // and its status comes back as a plain value.
    const int status = RunTriangulateTool({}, in, out, err);
    if (status != 0) {
        fuzz::Check(status == 2, "bad input exits with status 2");
        const std::string message = err.str();
        // The first newline must also be the last character: in a 4-character message it sits at
        // index 3.
        fuzz::Check(
            !message.empty() && message.back() == '\n' && message.find('\n') == message.size() - 1,
            "bad input gets exactly one line");
        // The newline is cut off first, since the line check refuses bytes below 0x20.
        fuzz::CheckMessageLine(message.substr(0, message.size() - 1));
        return 0;
    }
    // With exceptions off, text that does not parse gives a discarded value, which fails the
    // object check below.
    const nlohmann::json result = nlohmann::json::parse(out.str(), nullptr, false);
    fuzz::Check(result.is_object() && result["indices"].is_array(), "the output is the index list");
    const nlohmann::json input = nlohmann::json::parse(in.str(), nullptr, false);
    // Without points there are 0 corners, so a single index would break the promise. With 3
    // points, 0 to 2 pass.
    const size_t corners =
        input.is_object() && input.contains("points") ? input["points"].size() : 0;
    for (const auto& index : result["indices"])
        fuzz::Check(index.is_number_unsigned() && index.get<size_t>() < corners,
                    "every index names a given corner");
    fuzz::Check(result["indices"].size() % 3 == 0, "indices come in threes");
    return 0;
}
