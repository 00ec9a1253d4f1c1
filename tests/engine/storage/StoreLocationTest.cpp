/*
 * Checks by table how the data folder is chosen: an absolute xdg path wins, otherwise an absolute
 * home is used, and with neither the result is empty.
 */
#include <gtest/gtest.h>

#include "engine/storage/StoreLocation.h"

namespace engine::test {
namespace {

TEST(StoreLocationTest, FollowsTheDataHomeRule) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/ringmerge"},
        {nullptr, "/home/p", "/home/p/.local/share/ringmerge"},
        {"", "/home/p", "/home/p/.local/share/ringmerge"},
        {"relative/dir", "/home/p", "/home/p/.local/share/ringmerge"},
        {"/data", nullptr, "/data/ringmerge"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolderFrom(c.xdg, c.home).string(), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace engine::test
