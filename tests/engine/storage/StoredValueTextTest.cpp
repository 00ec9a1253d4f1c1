// The browser store's text form is plain C++, so it is checked on every platform.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/storage/StoredValueText.h"

namespace engine {
namespace {

TEST(StoredValueText, EveryValueSurvivesItsTextBitForBit) {
    // The index names the alternative outright, 0 for int, 1 for float and 2 for string, so no
    // conversion can pick another one.
    const StoredValue values[] = {
        StoredValue(std::in_place_index<0>, 42),
        StoredValue(std::in_place_index<0>, std::numeric_limits<int32_t>::min()),
        StoredValue(std::in_place_index<0>, std::numeric_limits<int32_t>::max()),
        StoredValue(std::in_place_index<1>, 0.1f),
        StoredValue(std::in_place_index<1>, -0.0f),
        StoredValue(std::in_place_index<1>, std::numeric_limits<float>::denorm_min()),
        StoredValue(std::in_place_index<1>, std::numeric_limits<float>::infinity()),
        StoredValue(std::in_place_index<2>, std::string("{\"levels\":[2,0,1]}")),
        StoredValue(std::in_place_index<2>, std::string()),
    };
    for (const StoredValue& value : values) {
        const std::string text = EncodeStoredValue(value);
        const std::optional<StoredValue> back = DecodeStoredValue(text);
        ASSERT_TRUE(back) << text;
        // Checked first and fatally, because std::get below throws if the alternative is a
        // different one.
        ASSERT_EQ(back->index(), value.index()) << text;
        if (TypeOf(value) == StoredType::Float) {
            const float a = std::get<float>(value), b = std::get<float>(*back);
            // Compares bytes because == would accept 0.0f for -0.0f.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text;
        } else {
            EXPECT_EQ(*back, value) << text;
        }
    }
    // A round trip alone would pass with any matching pair of formats; this pins the text itself.
    EXPECT_EQ(EncodeStoredValue(StoredValue(std::in_place_index<0>, -7)), "i:-7");
}

TEST(StoredValueText, TextTheGameNeverWritesDecodesToNothing) {
    // Near misses of the written form: 2147483648 is one above the int32_t maximum and -2147483649
    // one below the minimum. The last two give their length so that the zero byte stays inside:
    // "i:4", the zero and "garbage" make 11. A decoder that stopped at the zero would wrongly
    // accept them.
    const std::string texts[] = {
        "",
        "i",
        "i:",
        "x:1",
        "i:1x",
        "i: 1",
        "i:+1",
        "i:2147483648",
        "i:-2147483649",
        "i:0x10",
        "f:",
        "f:nan",
        "f:-nan",
        "f: 1",
        "f:1 ",
        "f:0x1p3",
        "f:abc",
        "I:1",
        std::string("i:4\0garbage", 11),
        std::string("f:1\0", 4),
    };
    for (const std::string& text : texts) EXPECT_FALSE(DecodeStoredValue(text)) << text;
    // A string holds whatever follows its tag.
    EXPECT_EQ(DecodeStoredValue("s: x "), StoredValue(std::in_place_index<2>, std::string(" x ")));
}

}  // namespace
}  // namespace engine
