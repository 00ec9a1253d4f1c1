/*
 * Checks where generated assets are looked for: in the folder the environment names, or else in
 * the build tree. Paths below either root are displayed from "generated/" on, and others
 * unchanged. The fixture puts the variable back after each test, so the tests can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/AssetPaths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Restores RINGMERGE_GENERATED as the test found it.
class GeneratedAssetsRootTest : public testing::Test {
protected:
    void SetUp() override {
        // Copied at once, since a later setenv may invalidate the pointer from getenv.
        if (const char* v = std::getenv("RINGMERGE_GENERATED")) saved_ = v;
    }
    void TearDown() override {
        if (saved_.empty()) {
            ::unsetenv("RINGMERGE_GENERATED");
        } else {
            ::setenv("RINGMERGE_GENERATED", saved_.c_str(), 1);
        }
    }

private:
    std::string saved_;
};

TEST_F(GeneratedAssetsRootTest, EnvironmentVariableWins) {
    const fs::path root = fs::temp_directory_path() / "ringmerge_generated_root";
    ::setenv("RINGMERGE_GENERATED", root.c_str(), 1);
    EXPECT_EQ(GeneratedAssetsRoot(), root);
    EXPECT_EQ(DisplayPath(root / "ui" / "atlas.json"), "generated/ui/atlas.json");
}

TEST_F(GeneratedAssetsRootTest, FallsBackToTheBuildTreesGeneratedFolder) {
    ::unsetenv("RINGMERGE_GENERATED");
    const char* bin = std::getenv("RINGMERGE_BIN");  // ctest sets it to the build tree
    if (!bin) GTEST_SKIP() << "RINGMERGE_BIN is not set: run the suite through ctest";
    std::error_code ec;
    // Compares the folders themselves, so different spellings of one path pass. With ec, a missing
    // folder gives a failed check and not an exception.
    EXPECT_TRUE(fs::equivalent(GeneratedAssetsRoot(), fs::path(bin) / "generated", ec))
        << GeneratedAssetsRoot() << (ec ? ": " + ec.message() : "");
    EXPECT_EQ(DisplayPath(fs::path(bin) / "generated" / "ui" / "atlas.png"),
              "generated/ui/atlas.png");
    EXPECT_EQ(DisplayPath("/elsewhere/atlas.png"), "/elsewhere/atlas.png");
}

}  // namespace
}  // namespace engine
