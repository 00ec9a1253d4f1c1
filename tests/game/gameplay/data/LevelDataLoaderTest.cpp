/*
 * Feeds JSON text to the level loader and checks the level, the errors and the warnings that come
 * out. ReadText parses the text, gives the report a file name and calls Read, which returns a
 * level or nothing and leaves its remarks in the report. An error refuses the whole level, while a
 * warning lets it through, so the tests on refusals sort the two apart. Write is checked by
 * reading its text back and writing it once more. Every read gets its own report, since problems
 * from an earlier one would mix with the new ones.
 */
#include <gtest/gtest.h>

#include "game/gameplay/data/LevelDataLoader.h"

namespace {

using nlohmann::json;

// Nothing is opened on disk; the path is just the name that the problem lines begin with. The text
// has to be valid JSON, because json::parse throws on a syntax error before the loader is reached.
std::optional<LevelData> ReadText(const std::string& text, engine::AssetReport& report) {
    // Set before reading, so that each problem reported by Read comes out under this name.
    report.SetFile("assets/levels/Level3.json");
    return LevelDataLoader::Read(json::parse(text), report);
}

// Chosen to load without a single remark. The first stage has three reds and three blues spread
// over two pillars, the second three yellows, and no pillar holds more rings than its limit. The
// null in Environments and the empty pillar are legal too.
constexpr const char* kTwoStages = R"({
  "InfoText": "Tap a pillar",
  "LevelStartInfos": [
    {"SpawnInfos": [
      {"SpawnPosition": [-1.5, 0, 2], "PillorLimit": 3, "ObjectTypes": ["RedObject", "BlueObject"]},
      {"SpawnPosition": [0, 0, 2], "PillorLimit": 4,
       "ObjectTypes": ["BlueObject", "BlueObject", "RedObject", "RedObject"]},
      {"SpawnPosition": [1.5, 0, 2], "PillorLimit": 2, "ObjectTypes": []}]},
    {"SpawnInfos": [
      {"SpawnPosition": [0, 0.5, 1], "PillorLimit": 3,
       "ObjectTypes": ["YellowObject", "YellowObject", "YellowObject"]}]}],
  "SpecialTemplate": "Fence",
  "Environments": ["Trees", null]
})";

TEST(LevelDataLoader, ReadsEveryField) {
    engine::AssetReport report;
    auto level = ReadText(kTwoStages, report);
    ASSERT_TRUE(level) << report.Text();
    // A loaded level may still carry warnings, so this is a separate check from the one above.
    EXPECT_TRUE(report.problems().empty()) << report.Text();
    EXPECT_EQ(level->InfoText, "Tap a pillar");
    ASSERT_EQ(level->LevelStartInfos.size(), 2u);
    const auto& pillars = level->LevelStartInfos[0].SpawnInfos;
    ASSERT_EQ(pillars.size(), 3u);
    // These numbers have exact float values, so they can be compared without a tolerance.
    EXPECT_EQ(pillars[0].SpawnPosition, (engine::Vec3{-1.5f, 0, 2}));
    EXPECT_EQ(pillars[1].PillorLimit, 4);
    EXPECT_EQ(pillars[0].ObjectTypes,
              (std::vector<ObjectType>{ObjectType::RedObject, ObjectType::BlueObject}));
    EXPECT_TRUE(pillars[2].ObjectTypes.empty());
    EXPECT_EQ(level->LevelStartInfos[1].SpawnInfos[0].ObjectTypes[2], ObjectType::YellowObject);
    EXPECT_EQ(level->SpecialTemplate.name, "Fence");
    ASSERT_EQ(level->Environments.size(), 2u);
    // A null keeps its place in the list as an empty entry; dropping it would shift the entries
    // after it.
    EXPECT_TRUE(level->Environments[1].Empty());
}

TEST(LevelDataLoader, WrittenFileReadsBackTheSame) {
    engine::AssetReport report;
    auto level = ReadText(kTwoStages, report);
    ASSERT_TRUE(level);
    std::string text = LevelDataLoader::Write(*level);
    engine::AssetReport again;
    auto copy = ReadText(text, again);
    ASSERT_TRUE(copy) << again.Text() << "\n" << text;
    // Comparing the two texts covers whatever Write puts out, without naming the fields.
    EXPECT_EQ(LevelDataLoader::Write(*copy), text);
    // Equal texts alone would not notice a field that Write leaves out both times, so a position
    // and the environments are compared with the values read at first.
    EXPECT_EQ(copy->LevelStartInfos[0].SpawnInfos[0].SpawnPosition, (engine::Vec3{-1.5f, 0, 2}));
    EXPECT_EQ(copy->Environments, level->Environments);
}

// Each kind of error, with the exact line a designer sees. The file is refused.
TEST(LevelDataLoader, EveryErrorKindIsNamedWithItsPath) {
    const std::string file = "assets/levels/Level3.json: ";
    // The fields of a sound pillar, without its braces. The last case uses it so that its three
    // errors come from the level's own fields and not from the stage.
    const std::string pillar = R"("SpawnPosition": [0, 0, 0], "PillorLimit": 3, "ObjectTypes": [])";
    struct Case {
        std::string text;
        // The expected lines in the order in which they are reported, which is the reader's and
        // not that of the text. In the last case InfoText is written last but reported first. A
        // case with several lines shows that reading goes on after the first error.
        std::vector<std::string> lines;
    } cases[] = {
        {R"([1, 2])", {"$: expected an object, found an array of 2 values"}},
        {R"({"InfoText": "x"})", {"$.LevelStartInfos: expected an array, found nothing"}},
        {R"({"LevelStartInfos": []})",
         {"$.LevelStartInfos: expected at least one stage, found an empty array"}},
        {R"({"LevelStartInfos": {"SpawnInfos": []}})",
         {"$.LevelStartInfos: expected an array, found an object"}},
        {R"({"LevelStartInfos": [{}]})",
         {"$.LevelStartInfos[0].SpawnInfos: expected an array, found nothing"}},
        {R"({"LevelStartInfos": [{"SpawnInfos": [{"SpawnPosition": [0, 0, 0], "ObjectTypes": []}]}]})",
         {"$.LevelStartInfos[0].SpawnInfos[0].PillorLimit: expected a non-negative integer, "
          "found nothing"}},
        {R"({"LevelStartInfos": [{"SpawnInfos": [{"SpawnPosition": [0, 0, 0], "PillorLimit": -1,
            "ObjectTypes": []}]}]})",
         {"$.LevelStartInfos[0].SpawnInfos[0].PillorLimit: expected a non-negative integer, "
          "found -1"}},
        {R"({"LevelStartInfos": [{"SpawnInfos": [{"SpawnPosition": [0, 0, 0], "PillorLimit": "3",
            "ObjectTypes": []}]}]})",
         {"$.LevelStartInfos[0].SpawnInfos[0].PillorLimit: expected a non-negative integer, "
          "found \"3\""}},
        {R"({"LevelStartInfos": [{"SpawnInfos": [{"SpawnPosition": [0, 0], "PillorLimit": 3,
            "ObjectTypes": []}]}]})",
         {"$.LevelStartInfos[0].SpawnInfos[0].SpawnPosition: expected an array of three numbers "
          "[x, y, z], found an array of 2 values"}},
        {R"({"LevelStartInfos": [{"SpawnInfos": [{"SpawnPosition": [0, null, 0], "PillorLimit": 3,
            "ObjectTypes": []}]}]})",
         {"$.LevelStartInfos[0].SpawnInfos[0].SpawnPosition[1]: expected a number, found null"}},
        {R"({"LevelStartInfos": [{"SpawnInfos": [{"SpawnPosition": [0, 0, 0], "PillorLimit": 3,
            "ObjectTypes": ["RedObject", "PinkObject", "None", 5]}]}]})",
         {"$.LevelStartInfos[0].SpawnInfos[0].ObjectTypes[1]: expected a colour name (BlueObject, "
          "GreenObject, OrangeObject, PurpleObject, RedObject, TurquoiseObject or YellowObject), "
          "found \"PinkObject\"",
          "$.LevelStartInfos[0].SpawnInfos[0].ObjectTypes[2]: expected a colour name (BlueObject, "
          "GreenObject, OrangeObject, PurpleObject, RedObject, TurquoiseObject or YellowObject), "
          "found \"None\"",
          "$.LevelStartInfos[0].SpawnInfos[0].ObjectTypes[3]: expected a colour name (BlueObject, "
          "GreenObject, OrangeObject, PurpleObject, RedObject, TurquoiseObject or YellowObject), "
          "found 5"}},
        {R"({"LevelStartInfos": [{"SpawnInfos": [{)" + pillar + R"(}]}],
            "SpecialTemplate": 4, "Environments": "Trees", "InfoText": 1})",
         {"$.InfoText: expected a string, found 1",
          "$.SpecialTemplate: expected a template name or null, found 4",
          "$.Environments: expected an array, found \"Trees\""}},
    };
    for (const Case& c : cases) {
        engine::AssetReport report;
        EXPECT_FALSE(ReadText(c.text, report)) << c.text;
        // Joined with line breaks and no break at the end, the same way as the actual errors
        // below, so that both can be compared as one string.
        std::string expected;
        for (const std::string& line : c.lines)
            expected += (expected.empty() ? "" : "\n") + file + line;
        // Warnings (an empty stage) may follow the errors; they are not what this case checks.
        std::string errors;
        for (const auto& p : report.problems()) {
            if (!p.warning) errors += (errors.empty() ? "" : "\n") + p.Line();
        }
        // One comparison catches a missing error, an extra one, a changed wording and a changed
        // order. In the colour case RedObject at index 0 is fine, so exactly the indexes 1, 2 and
        // 3 may appear.
        EXPECT_EQ(errors, expected) << c.text;
    }
}

TEST(LevelDataLoader, DoubtfulButLegalDataLoadsWithOneWarning) {
    // The rule counts each colour on its own: four reds and two blues make six rings, a multiple
    // of three, and still can't be cleared. Apart from its one doubtful point each level is sound,
    // so nothing else is reported.
    struct Case {
        std::string stages;
        std::string warning;  // empty: none
    } cases[] = {
        {R"([{"SpawnInfos": [{"SpawnPosition": [0,0,0], "PillorLimit": 6, "ObjectTypes":
             ["RedObject","RedObject","RedObject","RedObject","BlueObject","BlueObject"]}]}])",
         "$.LevelStartInfos[0]: warning: colour counts are not multiples of three (BlueObject 2, "
         "RedObject 4), so the stage can never be completed"},
        {R"([{"SpawnInfos": [{"SpawnPosition": [0,0,0], "PillorLimit": 3, "ObjectTypes":
             ["RedObject","RedObject","RedObject"]}]},
             {"SpawnInfos": [{"SpawnPosition": [0,0,0], "PillorLimit": 3, "ObjectTypes": []}]}])",
         "$.LevelStartInfos[1]: warning: the stage has no rings, so it can never be completed"},
        {R"([{"SpawnInfos": [{"SpawnPosition": [0,0,0], "PillorLimit": 3, "ObjectTypes":
             ["RedObject","RedObject","RedObject"]}], "Comment": "x"}])",
         "$.LevelStartInfos[0].Comment: warning: unknown field, ignored"},
        {R"([{"SpawnInfos": [{"SpawnPosition": [0,0,0], "PillorLimit": 2, "ObjectTypes":
             ["RedObject","RedObject","RedObject"]}]}])",
         "$.LevelStartInfos[0].SpawnInfos[0].ObjectTypes: warning: holds 3 rings, more than its "
         "PillorLimit of 2; the extra rings stand above the top"},
    };
    for (const Case& c : cases) {
        engine::AssetReport report;
        auto level = ReadText(R"({"LevelStartInfos": )" + c.stages + "}", report);
        EXPECT_TRUE(level) << report.Text();
        // The whole report is compared, so a second warning would fail the case as well as a wrong
        // one.
        EXPECT_EQ(report.Text(), "assets/levels/Level3.json: " + c.warning);
    }
}

TEST(LevelDataLoader, ColourNamesRoundTrip) {
    // The colours are the values from 1 up to and including the count, hence the `<=`.
    for (int i = 1; i <= kObjectTypeColourCount; ++i) {
        auto type = static_cast<ObjectType>(i);
        EXPECT_EQ(ObjectTypeFromName(ObjectTypeName(type)), type);
    }
    // "None" is not accepted as a colour in a file, and names must match in upper and lower case.
    EXPECT_EQ(ObjectTypeFromName("None"), std::nullopt);
    EXPECT_EQ(ObjectTypeFromName("redobject"), std::nullopt);
}

TEST(LevelDataLoader, LevelsBeyondTheSizeLimitsAreRefusedBeforeTheyAreRead) {
    // These three helpers build the text from the inside out: rings into a pillar, pillars into a
    // stage, stages into a level. Writing levels of this size by hand would hide the one number
    // that matters in each case.
    auto pillar = [](size_t rings, int limit) {
        std::string text = R"({"SpawnPosition": [0, 0, 0], "PillorLimit": )" +
                           std::to_string(limit) + R"(, "ObjectTypes": [)";
        for (size_t i = 0; i < rings; ++i) text += i ? ", \"RedObject\"" : "\"RedObject\"";
        return text + "]}";
    };
    auto stage = [&](size_t pillars, size_t rings) {
        std::string text = R"({"SpawnInfos": [)";
        // The limit of 100 is the highest allowed, so it draws no error of its own and leaves the
        // count under test as the cause.
        for (size_t i = 0; i < pillars; ++i) text += (i ? ", " : "") + pillar(rings, 100);
        return text + "]}";
    };
    auto level = [&](size_t stages, size_t pillars, size_t rings) {
        std::string text = R"({"LevelStartInfos": [)";
        for (size_t i = 0; i < stages; ++i) text += (i ? ", " : "") + stage(pillars, rings);
        return text + "]}";
    };
    // The first four cases go one past a limit of 100. The last keeps within each of them, with 2
    // stages, 100 pillars and 51 rings, but 2 * 100 * 51 makes 10200 rings in all.
    struct Case {
        std::string text;
        std::string line;
    } cases[] = {
        {level(101, 1, 3),
         "$.LevelStartInfos: holds 101 stages, more than the 100 a level may have"},
        {level(1, 101, 3),
         "$.LevelStartInfos[0].SpawnInfos: holds 101 pillars, more than the 100 a level may have"},
        {level(1, 1, 101),
         "$.LevelStartInfos[0].SpawnInfos[0].ObjectTypes: holds 101 rings, more than the 100 a "
         "level may have"},
        {R"({"LevelStartInfos": [{"SpawnInfos": [)" + pillar(3, 101) + "]}]}",
         "$.LevelStartInfos[0].SpawnInfos[0].PillorLimit: expected at most 100 rings per pillar, "
         "found 101"},
        {level(2, 100, 51),
         "$.LevelStartInfos: hold 10200 rings in all, more than the 10000 a level may have"},
    };
    for (const Case& c : cases) {
        engine::AssetReport report;
        EXPECT_FALSE(ReadText(c.text, report));
        bool found = false;
        // Looks for the expected error among all the problems, as an oversized level may draw
        // others too. A warning with the same words doesn't count.
        for (const engine::AssetProblem& p : report.problems())
            found = found || (!p.warning && p.path + ": " + p.text == c.line);
        // The report is cut short in the message, since a level this large could fill the log.
        EXPECT_TRUE(found) << c.line << "\nin\n" << report.Text().substr(0, 2000);
    }
    // At the limits a level still loads.
    engine::AssetReport report;
    // 100 pillars of 99 rings make 9900, just under the total of 10000, with the pillar count and
    // each PillorLimit exactly at 100.
    EXPECT_TRUE(ReadText(level(1, 100, 99), report)) << report.Text().substr(0, 500);
}

TEST(LevelDataLoader, NegativeZeroIsWrittenAsTheZeroItReadsBackAs) {
    engine::AssetReport report;
    // The input has to say -0.0: the JSON parser keeps the sign for a floating-point number, while
    // a plain -0 is read as an integer and loses it.
    auto level = ReadText(
        R"({"LevelStartInfos": [{"SpawnInfos": [{"SpawnPosition": [-0.0, 0, -0.0], "PillorLimit": 3,
            "ObjectTypes": ["RedObject", "RedObject", "RedObject"]}]}]})",
        report);
    ASSERT_TRUE(level) << report.Text();
    const std::string written = LevelDataLoader::Write(*level);
    EXPECT_NE(written.find("[0, 0, 0]"), std::string::npos) << written;
    engine::AssetReport again;
    auto back = ReadText(written, again);
    ASSERT_TRUE(back) << again.Text();
    // Writing the level that was read back must give the same text, or saving an unchanged level
    // could still alter its file.
    EXPECT_EQ(LevelDataLoader::Write(*back), written);
}

}  // namespace
