// The JSON reader under every data asset: parse any text, then read every value of the document
// with every typed reader; nothing may crash, throw or print a message over one line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/DataAsset.h"
#include "tests/fuzz/support/ReportChecks.h"

namespace {

void ReadEverything(const engine::JsonReader& node, int depth) {
    if (depth > 64 || !node.Exists()) return;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    engine::Vec3 v;
    node.ReadInt(i);
    node.ReadInt(i, 0, 100);
    node.ReadFloat(f);
    node.ReadBool(b);
    node.ReadString(s);
    node.ReadOptionalString(s);
    node.ReadOptionalFloat(f);
    node.ReadVec3(v);
    if (node.ReadAssetPath(s)) {
        fuzz::Check(s.empty() || s[0] != '/', "an asset path is relative");
        for (size_t at = 0; at <= s.size();) {
            const size_t end = std::min(s.find('/', at), s.size());
            fuzz::Check(s.compare(at, end - at, "..") != 0, "an asset path never climbs out");
            at = end + 1;
        }
    }
    node.ReadName(i, {"Red", "Blue"}, "a colour");
    node.WarnUnknownFields({"known"});
    if (node.value()->is_object()) {
        for (auto it = node.value()->begin(); it != node.value()->end(); ++it)
            ReadEverything(node[it.key()], depth + 1);
    } else if (node.value()->is_array()) {
        node.ForEach(
            [&](const engine::JsonReader& item, size_t) { ReadEverything(item, depth + 1); });
        node[node.value()->size()].ReadInt(i);  // one past the end reads as nothing
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::AssetReport report("Data.json");
    if (std::optional<nlohmann::json> json = engine::ParseJson(text, report)) {
        ReadEverything(engine::JsonReader(*json, report), 0);
    } else {
        fuzz::Check(report.HasErrors(), "text that does not parse is reported");
    }
    fuzz::CheckReport(report);
    return 0;
}
