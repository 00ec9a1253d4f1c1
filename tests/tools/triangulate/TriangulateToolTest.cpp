// ringmerge-triangulate: what it prints for polygons, and the one line it prints for each kind
// of bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/triangulate/TriangulateTool.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int code;
    std::string out, err;
};

// Runs the tool in process with the given text as its standard input. Leaving the input out is the
// same as an empty standard input.
ToolRun Tool(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunTriangulateTool(args, in, out, err);
    return {code, out.str(), err.str()};
}

class TriangulateToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name depends on the test alone, so a run that was cut short may have left the folder
        // behind. It is removed first, and each test starts with an empty one.
        folder = fs::temp_directory_path() /
                 ("ringmerge-triangulate-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Binary mode keeps the bytes as given, and the temporary stream closes the file before its
    // path is returned.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }

    fs::path folder;
};

// Both squares, one listed counterclockwise and one clockwise with y pointing up, must give
// clockwise triangles. For the first, 3, 2, 1 runs (0,1), (1,1), (1,0). Fewer than three points,
// or points on one line, enclose no area and give an empty list with status 0. Extra keys such as
// "name" are ignored.
TEST_F(TriangulateToolTest, PrintsTheIndicesOnOneLine) {
    struct Case {
        const char* input;
        const char* output;
    };
    const Case cases[] = {
        {R"({"points": [[0, 0], [1, 0], [1, 1], [0, 1]]})", "{\"indices\": [3, 2, 1, 1, 0, 3]}\n"},
        {R"({"points": [[0, 0], [0, 1], [1, 1], [1, 0]]})", "{\"indices\": [0, 1, 2, 2, 3, 0]}\n"},
        {R"({"points":[[0,0],[1.5,0],[0,1.5]],"name":"corner"})", "{\"indices\": [1, 0, 2]}\n"},
        {R"({"points": []})", "{\"indices\": []}\n"},
        {R"({"points": [[0, 0], [1, 1]]})", "{\"indices\": []}\n"},
        {R"({"points": [[0, 0], [1, 0], [2, 0]]})", "{\"indices\": []}\n"},
        {"\n  {\n \"points\" : [ [0,0] , [1,0] , [0,1] ] }\n\n", "{\"indices\": [1, 0, 2]}\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool({}, c.input);
        EXPECT_EQ(run.code, 0) << c.input;
        EXPECT_EQ(run.out, c.output) << c.input;
        EXPECT_EQ(run.err, "") << c.input;
    }
}

// Without a file name or with a dash the tool reads standard input; with a name it reads that
// file.
TEST_F(TriangulateToolTest, ReadsAFileOrStandardInputForADash) {
    const std::string file =
        Write("square.json", R"({"points": [[0, 0], [1, 0], [1, 1], [0, 1]]})");
    EXPECT_EQ(Tool({file}).out, "{\"indices\": [3, 2, 1, 1, 0, 3]}\n");
    EXPECT_EQ(Tool({"-"}, R"({"points": [[0, 0], [1, 0], [0, 1]]})").out,
              "{\"indices\": [1, 0, 2]}\n");
    // The file wins over whatever standard input holds.
    EXPECT_EQ(Tool({file}, "not json").code, 0);
}

// Each message names the exact spot, counted from 0: points[1][1] is the y of the second point.
// The cut-off array is 19 characters long, so its end is reported at column 20. 1e39 fits a double
// but not a float, so the tool's own range check reports it, while 1e999 already overflows in the
// JSON parser. A long value is shortened in the message.
TEST_F(TriangulateToolTest, BadInputGetsOneLineNamingWhatIsWrongAndStatusTwo) {
    struct Case {
        const char* input;
        const char* error;
    };
    const Case cases[] = {
        {"",
         "standard input: not JSON: parse error at line 1, column 1: syntax error while parsing "
         "value - unexpected end of input; expected '[', '{', or a literal"},
        {"{\"points\": [[0, 0],",
         "standard input: not JSON: parse error at line 1, column 20: syntax "
         "error while parsing value - unexpected end of input; expected '[', "
         "'{', or a literal"},
        {"[[0, 0], [1, 0], [0, 1]]",
         "standard input: expected an object {\"points\": [[x, y], ...]}, found an array"},
        {"42", "standard input: expected an object {\"points\": [[x, y], ...]}, found a number"},
        {R"({"corners": [[0, 0]]})",
         "standard input: \"points\" is missing: expected {\"points\": [[x, y], ...]}"},
        {R"({"points": "square"})",
         "standard input: \"points\" is \"square\", expected an array of [x, y] pairs"},
        {R"({"points": [[0, 0], [1]]})",
         "standard input: points[1] is [1], expected a pair of numbers [x, y]"},
        {R"({"points": [[0, 0], [1, 0, 0]]})",
         "standard input: points[1] is [1,0,0], expected a pair of numbers [x, y]"},
        {R"({"points": [[0, 0], {"x": 1, "y": 2}]})",
         "standard input: points[1] is {\"x\":1,\"y\":2}, expected a pair of numbers [x, y]"},
        {R"({"points": [[0, 0], [1, "2"]]})",
         "standard input: points[1][1] is \"2\", expected a number"},
        {R"({"points": [[null, 0]]})", "standard input: points[0][0] is null, expected a number"},
        {R"({"points": [[0, 0], [1e39, 0]]})",
         "standard input: points[1][0] is 1e+39, beyond the range of a float"},
        {R"({"points": [[0, 0], [1e999, 0]]})",
         "standard input: not JSON: number overflow parsing '1e999'"},
        {R"({"points": [["a very long string that will not fit in one message", 0]]})",
         "standard input: points[0][0] is \"a very long string that will not fit..., expected a "
         "number"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool({}, c.input);
        EXPECT_EQ(run.code, 2) << c.input;
        // Nothing may reach the output on failure, so a caller reading it cannot take a partial
        // list for a result.
        EXPECT_EQ(run.out, "") << c.input;
        EXPECT_EQ(run.err, std::string("ringmerge-triangulate: ") + c.error + "\n") << c.input;
    }
}

TEST_F(TriangulateToolTest,
       TextAfterANulByteOrAKeyGivenTwiceIsNotIgnoredAndHugeInputIsNotRepeated) {
    // The length has to be given, because a string built from the bare literal would end at the
    // NUL. The first object takes 36 bytes, the NUL is byte 37, and 13 more bytes make 50.
    const ToolRun nul =
        Tool({}, std::string("{\"points\": [[0, 0], [1, 0], [0, 1]]}\0{\"points\": 7}", 50));
    EXPECT_EQ(nul.code, 2);
    EXPECT_EQ(nul.err, "ringmerge-triangulate: standard input: not JSON: a NUL byte at byte 37\n");
    // Two values for one key contradict each other: one is a triangle, the other an empty list.
    // Picking either would give an answer with status 0, so the input is refused.
    const ToolRun twice = Tool({}, R"({"points": [[0, 0], [1, 0], [0, 1]], "points": []})");
    EXPECT_EQ(twice.code, 2);
    EXPECT_EQ(twice.err,
              "ringmerge-triangulate: standard input: not JSON the tool accepts: the key "
              "\"points\" is given twice in one object\n");
    // A million characters in a string that never closes. The parser's complaint may quote what it
    // read, so the limit makes sure that the message is shortened.
    const ToolRun huge = Tool({}, "{\"points\": [[0, 0], [\"" + std::string(1000000, 'x'));
    EXPECT_EQ(huge.code, 2);
    EXPECT_LE(huge.err.size(), 340u);
    // The first line break is also the last byte, so the message is exactly one line.
    EXPECT_EQ(huge.err.find('\n'), huge.err.size() - 1);
}

TEST_F(TriangulateToolTest, ArgumentsAndFilesThatCannotBeUsedAreErrorsToo) {
    // The same mistake as in the standard input cases, but here the message must begin with the
    // file's path.
    const std::string bad = Write("bad.json", "{\"points\": [[0, 0], [1]]}");
    // The expected text is a std::string because some rows contain the test folder's path, known
    // only at run time.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{(folder / "missing.json").string()},
         "cannot read '" + (folder / "missing.json").string() + "': No such file or directory"},
        {{bad}, bad + ": points[1] is [1], expected a pair of numbers [x, y]"},
        {{"a.json", "b.json"}, "one FILE at most, got 'a.json' and 'b.json'"},
        {{"--points"}, "unknown option '--points' (see ringmerge-triangulate --help)"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.code, 2) << c.args[0];
        EXPECT_EQ(run.err, "ringmerge-triangulate: " + c.error + "\n");
    }
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, TriangulateToolHelp());
    EXPECT_EQ(help.out.rfind("usage: ringmerge-triangulate [FILE]\n", 0), 0u);
}

// The one test that starts the built program, to cover what the in-process calls cannot: the real
// standard streams and the exit status of the process.
TEST_F(TriangulateToolTest, TheProgramReadsStandardInputAndExitsWithItsStatus) {
    const char* bin = std::getenv("RINGMERGE_BIN");
    if (!bin) GTEST_SKIP() << "RINGMERGE_BIN names the build folder (set by ctest)";
    const std::string tool = std::string(bin) + "/bin/ringmerge-triangulate";
    const std::string out = (folder / "out.txt").string(), err = (folder / "err.txt").string();
    auto run = [&](const std::string& input) {
        const std::string in = Write("in.json", input);
        // The quotes keep paths with spaces in one piece. The shell empties both output files on
        // each run, so the second run cannot pick up text from the first.
        const int status =
            std::system(("'" + tool + "' < '" + in + "' > '" + out + "' 2> '" + err + "'").c_str());
        std::ifstream o(out), e(err);
        std::stringstream so, se;
        so << o.rdbuf();
        se << e.rdbuf();
        // std::system returns a wait status, not the exit code itself. A program ended by a signal
        // gives -1, which matches neither expected code.
        return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, so.str(), se.str()};
    };
    const ToolRun good = run(R"({"points": [[0, 0], [1, 0], [1, 1], [0, 1]]})");
    EXPECT_EQ(good.code, 0) << good.err;
    EXPECT_EQ(good.out, "{\"indices\": [3, 2, 1, 1, 0, 3]}\n");
    const ToolRun bad = run(R"({"points": 3})");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err,
              "ringmerge-triangulate: standard input: \"points\" is 3, expected an array of [x, y] "
              "pairs\n");
}

}  // namespace
