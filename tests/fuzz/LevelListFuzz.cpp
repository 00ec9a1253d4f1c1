// The saved level order: any text decodes to indices in range, or fails with one line and leaves
// the caller's order alone; a decoded order encodes to text that decodes to the same order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/levels/LevelListJson.h"
#include "tests/fuzz/support/ReportChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<int> before = {7, 8, 9};
    std::vector<int> order = before;
    std::string error;
    if (!DecodeLevelList(text, order, error)) {
        fuzz::Check(order == before, "a failed decode leaves the order alone");
        fuzz::Check(!error.empty(), "a failed decode says why");
        fuzz::CheckMessageLine(error);
        return 0;
    }
    fuzz::Check(error.empty(), "a decode that succeeds reports nothing");
    fuzz::Check(order.size() <= kMaxLevelListSize, "the order is bounded");
    for (int index : order)
        fuzz::Check(index >= 0 && index <= kMaxLevelIndex, "every index is in range");
    std::vector<int> again;
    fuzz::Check(DecodeLevelList(EncodeLevelList(order), again, error) && again == order,
                "an order survives a save");
    return 0;
}
