// The browser store's payload: any text another script of the page may have left under our keys
// decodes to a value of one type or to nothing, and what decodes encodes back to the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/storage/StoredValueText.h"
#include "tests/fuzz/support/FuzzSupport.h"

namespace {

bool SameValue(const engine::StoredValue& a, const engine::StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (engine::TypeOf(a) != engine::StoredType::Float) return a == b;
    const float x = std::get<float>(a), y = std::get<float>(b);
    return std::memcmp(&x, &y, sizeof x) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::StoredValue> value = engine::DecodeStoredValue(text);
    if (!value) return 0;
    if (engine::TypeOf(*value) == engine::StoredType::Float)
        fuzz::Check(!std::isnan(std::get<float>(*value)), "no NaN comes out of the store");
    const std::string encoded = engine::EncodeStoredValue(*value);
    std::optional<engine::StoredValue> back = engine::DecodeStoredValue(encoded);
    fuzz::Check(back && SameValue(*back, *value), "a decoded value survives a save");
    return 0;
}
