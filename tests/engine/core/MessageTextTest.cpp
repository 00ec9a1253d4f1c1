/*
 * Checks how raw bytes become printable message text and how files are read under a size limit.
 * Both parts are table driven: one row holds the input, a limit and the expected result. The file
 * cases work in a temporary folder that the fixture makes and removes around each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/FileRead.h"
#include "engine/core/MessageText.h"

namespace {

// The limit counts output bytes, and the dots come on top: 100 x's at limit 10 give 13 characters.
// With "abcd\x01" at limit 6, the four-byte escape would reach 8, so the cut falls after "abcd".
TEST(MessageText, SpellsOutControlBytesAndCutsAtTheLimit) {
    struct Case {
        std::string raw;
        size_t limit;
        std::string shown;
    } cases[] = {
        {"plain", 60, "plain"},
        {"tab\there", 60, "tab\\x09here"},
        {std::string("nul\0x", 5), 60, "nul\\x00x"},
        {"\x1b[2J\x7f", 60, "\\x1b[2J\\x7f"},
        {std::string(100, 'x'), 10, std::string(10, 'x') + "..."},
        {"abcd\x01", 6, "abcd..."},     // an escape is never cut in half
        {"caf\xc3\xa9!", 4, "caf..."},  // nor a UTF-8 character
        {"caf\xc3\xa9!", 5, "caf\xc3\xa9..."},
        {"", 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::MessageText(c.raw, c.limit), c.shown) << c.raw;
}

class FileReadTest : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ringmerge_fileread_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left under the same name.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(FileReadTest, ReadsFilesUpToTheLimitAndRefusesTheRestWithAReason) {
    // The temporary stream closes at the end of this statement, so the ten bytes are on disk
    // before the first read.
    std::ofstream(folder / "ten.txt") << "0123456789";
    struct Case {
        std::filesystem::path path;
        size_t limit;
        bool ok;
        std::string text;  // the content, or the reason
    } cases[] = {
        {folder / "ten.txt", 10, true, "0123456789"},
        {folder / "ten.txt", 9, false, "is larger than 9 bytes"},
        {folder, 100, false, "is a folder, not a file"},
        {folder / "none.txt", 100, false, "does not exist"},
        {"/dev/null", 100, true, ""},
        {"/dev/zero", 1 << 20, false, "is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        // The marker text shows that a refusal leaves the output alone, while reading /dev/null
        // must replace it with an empty string.
        std::string out = "untouched", why;
        EXPECT_EQ(engine::ReadWholeFile(c.path, c.limit, out, why), c.ok) << c.path;
        EXPECT_EQ(c.ok ? out : why, c.text) << c.path;
        if (!c.ok) {
            EXPECT_EQ(out, "untouched");
        }
    }
}

}  // namespace
