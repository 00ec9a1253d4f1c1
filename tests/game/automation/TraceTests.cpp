/*
 * Checks how bus events become text, first by formatting single lines directly and then by letting
 * an EventTrace write to a temporary file while events are raised. The trace listens for as long
 * as the object lives, so the second test uses an inner scope to end it before reading the file
 * back.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "game/automation/EventTrace.h"

namespace automation {
namespace {

using namespace Zavo::Managers::Events;

TEST(TraceTest, LineFormatIsTimeNameAndFieldsInOrder) {
    struct Case {
        double time;
        EventTypes type;
        EventArgs* args;
        const char* line;
    };
    IntArgs level(0);
    BoolArgs finished(true);
    Vector3Args hold(540, 960.5f, 0);
    // Times are rounded to three decimals: 1.2344 gives 1.234 and 12.0006 gives 12.001. Null args
    // print the name alone.
    const Case cases[] = {
        {1.2344, EventTypes::MergeMovingObject, nullptr, "1.234 MergeMovingObject"},
        {0, EventTypes::LevelStart, &level, "0.000 LevelStart value=0"},
        {12.0006, EventTypes::LoadSceneStart, &finished, "12.001 LoadSceneStart value=true"},
        {2.5, EventTypes::OnHoldStart, &hold, "2.500 OnHoldStart x=540 y=960.5 z=0"},
    };
    for (const Case& c : cases) {
        std::string line;
        FormatTraceLine(line, c.time, c.type, c.args);
        EXPECT_EQ(line, c.line);
    }
}

TEST(TraceTest, PrintsEveryRaiseWhileItLivesAndCounts) {
    EventManager bus;
    bus.Initialize();
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        EventTrace trace(file);
        IntArgs level(3);
        bus.InvokeEvent(EventTypes::LevelStart, &level);
        bus.InvokeEvent(EventTypes::StageCompleted);
        bus.InvokeEvent(EventTypes::StageCompleted);
        EXPECT_EQ(trace.RaiseCount(EventTypes::StageCompleted), 2);
        EXPECT_EQ(trace.RaiseCount(EventTypes::LevelFail), 0);
    }
    bus.InvokeEvent(EventTypes::LevelFail);  // after the trace is gone: not printed
    std::rewind(file);
    // One byte fewer than the buffer is read, which leaves a terminating zero.
    char buffer[256] = {};
    size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(buffer, n),
              "0.000 LevelStart value=3\n0.000 StageCompleted\n0.000 StageCompleted\n");
}

}  // namespace
}  // namespace automation
