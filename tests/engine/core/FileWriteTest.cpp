/*
 * Writes files and reads them back to check that contents come through exactly, and that a failed
 * write returns false with the system's error text. Each test works in its own temporary folder,
 * emptied before use and deleted afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/FileRead.h"
#include "engine/core/FileWrite.h"

namespace {

class FileWriteTest : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ringmerge_filewrite_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

// Each write replaces the whole file, byte for byte, whatever it held before.
TEST_F(FileWriteTest, WritesEveryByteAndReplacesWhatWasThere) {
    // The explicit length of 6 keeps the bytes after the embedded zero, where a plain literal
    // would stop.
    const std::string binary("a\0b\r\n\xff", 6);
    const std::string buffers(65536 * 2 + 1, 'x');  // more than one read of FileRead's buffer
    // The longest content goes first, so a shorter write that left the old tail behind would fail
    // the comparison.
    for (const std::string& bytes : {buffers, binary, std::string(), std::string(65536, 'y')}) {
        std::string why, back;
        ASSERT_TRUE(engine::WriteWholeFile(folder / "file.bin", bytes, why)) << why;
        ASSERT_TRUE(engine::ReadWholeFile(folder / "file.bin", bytes.size(), back, why)) << why;
        EXPECT_EQ(back, bytes);
    }
}

TEST_F(FileWriteTest, AFileThatCannotBeWrittenGivesTheSystemsReason) {
    struct Case {
        std::filesystem::path path;
        std::string why;
    } cases[] = {
        {folder / "missing" / "file.bin", "No such file or directory"},
        {folder, "Is a directory"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(engine::WriteWholeFile(c.path, "bytes", why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
    // The refused write must leave the folder itself in place.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
