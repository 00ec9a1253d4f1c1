/*
 * Checks that a hook registered twice with the render device runs once at shutdown, and that a
 * second shutdown runs nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/GL.h"
#include "engine/render/RenderDevice.h"

namespace engine::test {
namespace {

int releaseCalls = 0;
int releasesWithAContext = 0;

void CountRelease() {
    ++releaseCalls;
    // glGetString returns null when no context is current, so this counter rises only while GL
    // calls still work.
    if (glGetString(GL_VERSION)) ++releasesWithAContext;
}

TEST(RenderDeviceTest, ReleaseHooksRunOnceWhileTheGoingContextIsStillCurrent) {
    std::string why;
    if (!RenderDevice::Acquire(&why)) GTEST_SKIP() << why;
    RenderDevice::AddReleaseHook(&CountRelease);
    RenderDevice::AddReleaseHook(&CountRelease);  // kept once
    releaseCalls = releasesWithAContext = 0;
    RenderDevice::Shutdown();
    EXPECT_EQ(releaseCalls, 1);
    EXPECT_EQ(releasesWithAContext, 1);
    RenderDevice::Shutdown();  // nothing attached: nothing to release
    EXPECT_EQ(releaseCalls, 1);
}

}  // namespace
}  // namespace engine::test
