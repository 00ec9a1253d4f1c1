/*
 * Parses JSON held in the tests themselves, reads it through JsonReader and compares the report's
 * text word for word. A reader stands for one place in the document: indexing it by key or
 * position gives a reader for the child, and a read that fails adds a problem with the full path
 * to the shared AssetReport. Reads return whether they succeeded, so one pass can go on after a
 * failure and gather several problems.
 */
#include <gtest/gtest.h>

#include "engine/assets/JsonReader.h"

namespace {

using engine::AssetReport;
using engine::JsonReader;
using nlohmann::json;

// The defaults are values that the test document does not contain, so a field that was never
// written can be told from one that was read.
struct Spawn {
    int limit = -7;
    engine::Vec3 position{9, 9, 9};
};

// The shape of a small asset: both problems are found in one pass, with full paths.
TEST(JsonReader, ReportsEveryProblemWithItsPath) {
    json doc = json::parse(R"({"Infos":[{"Limit":3,"Pos":[1,2,3]},{"Limit":-1,"Pos":[1,"a",3]}]})");
    AssetReport report("assets/levels/Level3.json");
    JsonReader root(doc, report);
    std::vector<Spawn> spawns;
    root["Infos"].ForEach([&](const JsonReader& item, size_t) {
        Spawn s;
        // With a minimum of 0, the second item's -1 is refused and limit stays -7. The reading
        // goes on to Pos, whose "a" at index 1 gives the second problem.
        item["Limit"].ReadInt(s.limit, 0);
        item["Pos"].ReadVec3(s.position);
        spawns.push_back(s);
    });
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0].limit, 3);
    EXPECT_EQ(spawns[0].position, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(spawns[1].limit, -7) << "a refused value leaves the output untouched";
    EXPECT_EQ(report.Text(),
              "assets/levels/Level3.json: $.Infos[1].Limit: expected a non-negative integer, "
              "found -1\n"
              "assets/levels/Level3.json: $.Infos[1].Pos[1]: expected a number, found \"a\"");
    EXPECT_EQ(report.ErrorCount(), 2u);
}

TEST(JsonReader, DescribesWhatWasFound) {
    struct Case {
        const char* doc;
        std::string found;
    } cases[] = {
        {R"({"v":-1})", "-1"},
        {R"({"v":3.5})", "3.5"},
        {R"({"v":"Blue"})", "\"Blue\""},
        {R"({"v":true})", "true"},
        {R"({"v":null})", "null"},
        {R"({"v":{}})", "an object"},
        {R"({"v":[]})", "an empty array"},
        {R"({"v":[1]})", "an array of 1 value"},
        {R"({"v":[1,2]})", "an array of 2 values"},
        {R"({})", "nothing"},
    };
    for (const Case& c : cases) {
        json doc = json::parse(c.doc);
        AssetReport report("f.json");
        int out = 0;
        // Every value is outside what is asked for: -1 falls below the range, the others have the
        // wrong type, and the last document lacks the key. The expected half of the message
        // therefore stays the same, and only the found half varies.
        EXPECT_FALSE(JsonReader(doc, report)["v"].ReadInt(out, 0, 10)) << c.doc;
        EXPECT_EQ(report.Text(), "f.json: $.v: expected an integer from 0 to 10, found " + c.found)
            << c.doc;
    }
}

// The large values guard against silent narrowing. 4294967296 is 2^32 and would become 0 if cut to
// 32 bits; 18446744073709551615 is 2^64 - 1 and would read as -1 if taken as signed. 2147483647 is
// the largest 32-bit int and must pass. The limits are inclusive: 5 passes for 1 to 5, 6 does not.
TEST(JsonReader, IntegerRangesAndTypes) {
    struct Case {
        const char* value;
        std::optional<int> min, max;
        bool ok;
    } cases[] = {
        {"0", 0, std::nullopt, true},
        {"-1", 0, std::nullopt, false},
        {"3.0", 0, std::nullopt, false},  // a float is no integer, even a round one
        {"4294967296", std::nullopt, std::nullopt, false},
        {"18446744073709551615", 0, std::nullopt, false},
        {"2147483647", std::nullopt, std::nullopt, true},
        {"\"3\"", std::nullopt, std::nullopt, false},
        {"5", 1, 5, true},
        {"6", 1, 5, false},
    };
    for (const Case& c : cases) {
        json doc = json::parse(std::string("{\"v\":") + c.value + "}");
        AssetReport report("f.json");
        int out = -99;
        EXPECT_EQ(JsonReader(doc, report)["v"].ReadInt(out, c.min, c.max), c.ok) << c.value;
        EXPECT_EQ(report.HasErrors(), !c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(out, doc["v"].get<int>());
        }
    }
}

TEST(JsonReader, NamesOptionalsAndUnknownFields) {
    json doc = json::parse(R"({"c":"Green","d":"Pink","n":null,"extra":1,"odd key":[5]})");
    AssetReport report("f.json");
    JsonReader root(doc, report);
    int index = -1;
    EXPECT_TRUE(root["c"].ReadName(index, {"Red", "Green"}, "a colour name"));
    // The result is the name's position in the list, counted from 0.
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(root["d"].ReadName(index, {"Red", "Green"}, "a colour name"));
    std::string s = "kept";
    // Null and a missing key count alike as not given: both succeed, report nothing and leave the
    // text as it was.
    EXPECT_TRUE(root["n"].ReadOptionalString(s));
    EXPECT_TRUE(root["missing"].ReadOptionalString(s));
    EXPECT_EQ(s, "kept");
    // The listed names are the known ones, so only "extra" and "odd key" draw warnings. A key with
    // a space is shown quoted in brackets, because a dot path could not hold it clearly.
    root.WarnUnknownFields({"c", "d", "n"});
    int v = 0;
    EXPECT_TRUE(root["odd key"][0].ReadInt(v));
    // The array has one element, so index 1 is past its end. That gives a reader that finds
    // nothing, not a crash.
    EXPECT_FALSE(root["odd key"][1].ReadInt(v));
    EXPECT_EQ(report.Text(),
              "f.json: $.d: expected a colour name, found \"Pink\"\n"
              "f.json: $.extra: warning: unknown field, ignored\n"
              "f.json: $[\"odd key\"]: warning: unknown field, ignored\n"
              "f.json: $[\"odd key\"][1]: expected an integer, found nothing");
    // The two errors are Pink and the missing element; the two warnings are not counted.
    EXPECT_EQ(report.ErrorCount(), 2u);
}

TEST(JsonReader, ArraysAndObjectsAreChecked) {
    json doc = json::parse(R"({"a":5,"o":[1]})");
    AssetReport report("f.json");
    JsonReader root(doc, report);
    int calls = 0;
    root["a"].ForEach([&](const JsonReader&, size_t) { ++calls; });
    // Not being required makes an absent array silent, whereas the number under "a" is reported.
    // The callback runs for neither.
    root["absent"].ForEach([&](const JsonReader&, size_t) { ++calls; }, /*required=*/false);
    EXPECT_FALSE(root["o"].ExpectObject());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(report.Text(),
              "f.json: $.a: expected an array, found 5\n"
              "f.json: $.o: expected an object, found an array of 1 value");
}

// Only a whole ".." segment is refused, so the dots inside "b..c" pass. "sounds/.." is refused
// although it would lead back to the assets folder itself. Absolute paths, backslashes and control
// characters are refused too, while an empty path is accepted.
TEST(JsonReader, AssetPathsStayInsideTheAssetsFolder) {
    struct Case {
        const char* path;
        bool inside;
    } cases[] = {
        {"sounds/take.wav", true}, {"", true},           {"a/b..c/d.wav", true},
        {"/dev/zero", false},      {"../secret", false}, {"sounds/../../x", false},
        {"sounds/..", false},      {"C:\\x.wav", false}, {"a\\b.wav", false},
        {"sounds/\ttake", false},
    };
    for (const Case& c : cases) {
        // A braced list of pairs that start with a string becomes a JSON object, here with the
        // single key "clip".
        json doc = {{"clip", c.path}};
        AssetReport report("f.json");
        std::string out = "unchanged";
        EXPECT_EQ(JsonReader(doc, report)["clip"].ReadAssetPath(out), c.inside) << c.path;
        EXPECT_EQ(out, c.inside ? c.path : "unchanged") << c.path;
        if (!c.inside) {
            EXPECT_NE(report.Text().find("expected a file path inside the assets folder"),
                      std::string::npos)
                << report.Text();
        }
    }
}

TEST(JsonReader, MessagesSpellOutControlBytesAndCutLongText) {
    json doc = {{"v", std::string("a\x7f") + std::string(200, 'b')}, {"k\x1b[2J", 1}};
    AssetReport report("f.json");
    int out = 0;
    const JsonReader root(doc, report);
    root["v"].ReadInt(out);
    root.WarnUnknownFields({"v"});
    // The control byte takes four characters once spelled out. With the a before it and 32 of the
    // 200 b, 37 characters remain ahead of the dots. Keys are spelled out in the same way.
    EXPECT_EQ(report.Text(), "f.json: $.v: expected an integer, found \"a\\x7f" +
                                 std::string(32, 'b') +
                                 "...\"\n"
                                 "f.json: $[\"k\\x1b[2J\"]: warning: unknown field, ignored");
}

TEST(JsonReader, APathThroughDeepDataKeepsItsStartAndEnd) {
    json doc = 1;
    // Each round wraps the previous document, so key 59 ends up outermost and key 0 innermost. The
    // walk below therefore counts down.
    for (int i = 0; i < 60; ++i) doc = json{{"not an identifier " + std::to_string(i), doc}};
    AssetReport report("f.json");
    JsonReader at(doc, report);
    for (int i = 59; i >= 0; --i) at = at["not an identifier " + std::to_string(i)];
    std::string s;
    // The innermost value is the number 1, so reading it as a string is sure to report its path.
    at.ReadString(s);
    ASSERT_EQ(report.problems().size(), 1u);
    const std::string& path = report.problems()[0].path;
    // Uncut, the path would have 1431 characters: the $, fifty steps of 24 and ten of 23. The 303
    // include the dots that replace its middle.
    EXPECT_EQ(path.size(), 303u) << path;
    EXPECT_EQ(path.rfind("$[\"not an identifier 59\"]", 0), 0u) << path;
    EXPECT_NE(path.find("..."), std::string::npos) << path;
    EXPECT_EQ(path.substr(path.size() - 23), "[\"not an identifier 0\"]") << path;
}

}  // namespace
