#include <gtest/gtest.h>

#include <cstdlib>

#include "CoreTestSupport.h"

namespace engine::test {
namespace {

#if GTEST_HAS_DEATH_TEST  // needs a child process; not in the browser build
// A program may end with scenes still loaded and never reset the engine; leaving must be clean.
TEST(ExitTest, LeavingWithLoadedScenesIsClean) {
    EXPECT_EXIT(
        {
            SceneManager::Register("Exit", "Exit", [](Scene& s) {
                s.CreateNode("A")->AddComponent<Component>();
                s.CreateNode("B")->CreateChild("C")->AddComponent<Component>();
            });
            SceneManager::LoadScene("Exit");
            Engine::Step(kFrame);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace engine::test
