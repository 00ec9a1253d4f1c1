/*
 * Pins the JSON text in which a level order is stored, in both directions. EncodeLevelList turns a
 * vector into one object with a "levels" array, and DecodeLevelList reads it back into an output
 * vector, or fails with a one-line message that names the place. The tables run from accepted text
 * to refused text, and after a refusal the caller's order must be as it was.
 */
#include <gtest/gtest.h>

#include "game/levels/LevelListJson.h"

namespace {

TEST(LevelListJson, EncodesTheOrderAsOneObject) {
    EXPECT_EQ(EncodeLevelList({2, 0, 1}), R"({"levels":[2,0,1]})");
    EXPECT_EQ(EncodeLevelList({}), R"({"levels":[]})");
    std::vector<int> order;
    std::string error;
    // 37 shares no factor with 1000, so the list holds 0 to 999 once each in scrambled order (0,
    // 37, 74, ...), and a round trip that sorted or dropped entries would show.
    const std::vector<int> big = [] {
        std::vector<int> v;
        for (int i = 0; i < 1000; ++i) v.push_back((i * 37) % 1000);
        return v;
    }();
    ASSERT_TRUE(DecodeLevelList(EncodeLevelList(big), order, error)) << error;
    EXPECT_EQ(order, big);
}

TEST(LevelListJson, DecodesWhatTheGameWritesAndWhatPeopleMightWrite) {
    struct Case {
        const char* text;
        std::vector<int> order;
    } cases[] = {
        {R"({"levels":[2,0,1]})", {2, 0, 1}},
        {R"({"levels":[]})", {}},
        {" { \"levels\" : [ 5 , 5 ] }\n", {5, 5}},
        {R"({"levels":[99999]})", {99999}},
    };
    for (const Case& c : cases) {
        // Both outputs start with leftovers: success has to replace the order instead of appending
        // to it, and has to clear the error.
        std::vector<int> order = {42};
        std::string error = "stale";
        ASSERT_TRUE(DecodeLevelList(c.text, order, error)) << c.text << ": " << error;
        EXPECT_EQ(order, c.order) << c.text;
        EXPECT_EQ(error, "");
    }
}

TEST(LevelListJson, RefusesAnythingElseWithOneLineAndKeepsTheOrder) {
    // The NUL case passes its length, 14 + 1 + 15 = 30 characters, because a string made from the
    // bare literal would end at the NUL and be a valid list.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 1, column 1: expected valid JSON, found the end of the file"},
        {R"({"levels":[1 2]})", "line 1, column 14: expected valid JSON, found '2'"},
        {std::string("{\"levels\":[1]}\0{\"levels\":[-5]}", 30),
         "line 1, column 15: expected valid JSON, found a NUL byte"},
        {R"([1,2])", "$: expected an object, found an array of 2 values"},
        {R"({})", "$.levels: expected an array, found nothing"},
        {R"({"levels":{"0":1}})", "$.levels: expected an array, found an object"},
        {R"({"levels":[1],"extra":2})",
         "$.extra: unexpected member: the level order holds only \"levels\""},
        {R"({"levels":[1],"levels":[2]})", "$.levels: the key is given twice in one object"},
        {R"({"levels":[0,-4]})", "$.levels[1]: expected an integer from 0 to 99999, found -4"},
        {R"({"levels":[2147483648]})",
         "$.levels[0]: expected an integer from 0 to 99999, found 2147483648"},
        {R"({"levels":[1.5]})", "$.levels[0]: expected an integer from 0 to 99999, found 1.5"},
        {R"({"levels":["1"]})", "$.levels[0]: expected an integer from 0 to 99999, found \"1\""},
        {[] {
             std::string text = "{\"levels\":[0";
             // One 0 is already in the text, so the loop ends with one entry more than the limit,
             // the shortest list that is too long.
             for (size_t i = 0; i < kMaxLevelListSize; ++i) text += ",0";
             return text + "]}";
         }(),
         "$.levels: holds 100001 entries, more than 100000"},
    };
    for (const Case& c : cases) {
        // A refusal halfway must not leave a partial result: in [0,-4] the first entry is good and
        // the second is not, yet 7, 8 must remain.
        std::vector<int> order = {7, 8};
        std::string error;
        EXPECT_FALSE(DecodeLevelList(c.text, order, error)) << c.text.substr(0, 60);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 60);
        EXPECT_EQ(order, (std::vector<int>{7, 8})) << c.text.substr(0, 60);
    }
}

}  // namespace
