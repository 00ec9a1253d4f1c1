/*
 * Pins down how saved numbers are read back when the store holds something unexpected. Each test
 * writes raw values into a memory store, reads them through SavedValues and compares the result,
 * the log and the stored value. What has already been reported is remembered outside the fixture,
 * so it is cleared around each test and between table rows.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "game/services/SavedValues.h"

namespace {

class SavedValuesTest : public testing::Test {
protected:
    void SetUp() override { SavedValues::ResetReportedForTests(); }
    void TearDown() override { SavedValues::ResetReportedForTests(); }

    engine::MemoryStore store;
    std::vector<std::string> lines;
    // Declared after lines, which it writes to, so it is destroyed first and cannot append to a
    // vector that is gone.
    engine::ScopedLogSink sink{
        [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); }};
};

TEST_F(SavedValuesTest, DamagedValuesReadAsTheDefaultAreReportedOnceAndStayStored) {
    struct Case {
        const char* key;
        // The variant index picks the type explicitly: 0 is an int, 1 a float and 2 a string. The
        // upper limit itself is still a valid level, while 2147483647 and -3 fall outside and read
        // as 0.
        engine::StoredValue stored;
        int32_t read;
        const char* says;  // nullptr: a sound value, nothing is reported
    } cases[] = {
        {"Level", engine::StoredValue(std::in_place_index<0>, 12), 12, nullptr},
        {"Level", engine::StoredValue(std::in_place_index<0>, SavedValues::kMaxLevel),
         SavedValues::kMaxLevel, nullptr},
        {"Level", engine::StoredValue(std::in_place_index<0>, 2147483647), 0,
         "holds 2147483647, outside 0 to 10000000"},
        {"Level", engine::StoredValue(std::in_place_index<0>, -3), 0, "holds -3, outside"},
        {"Level", engine::StoredValue(std::in_place_index<1>, 3.0f), 0,
         "holds a float, not an int"},
        {"Currency0", engine::StoredValue(std::in_place_index<0>, 250), 250, nullptr},
        {"Currency0", engine::StoredValue(std::in_place_index<0>, -1), 0, "holds -1, outside"},
        {"Currency0", engine::StoredValue(std::in_place_index<2>, std::string("lots")), 0,
         "holds a string, not an int"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The rows reuse the same two keys. Without this reset, a second damaged Level would be
        // silent because the key was already reported.
        SavedValues::ResetReportedForTests();
        lines.clear();
        // Writes the value with the setter of its own type, since a wrong type in the store is
        // part of what is tested.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    store.SetInt(c.key, v);
                else if constexpr (std::is_same_v<T, float>)
                    store.SetFloat(c.key, v);
                else
                    store.SetString(c.key, v);
            },
            c.stored);
        // Reads three times with no reset between, so the result must stay the same while the log
        // gains at most one line.
        for (int launch = 0; launch < 3; ++launch) {
            const int32_t read = std::string_view(c.key) == "Level"
                                     ? SavedValues::Level(store)
                                     : SavedValues::Currency(store, 0);
            EXPECT_EQ(read, c.read);
        }
        // A damaged value is replaced only in the answer. The type and content in the store stay
        // as they were.
        EXPECT_EQ(store.Get(c.key), c.stored) << "reading never rewrites the saved value";
        if (!c.says) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        // The line must name the key as well as the problem.
        EXPECT_NE(lines[0].find(std::string("'") + c.key + "'"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
}

TEST_F(SavedValuesTest, AbsentValuesAreTheDefaultsInSilence) {
    EXPECT_EQ(SavedValues::Level(store), 0);
    EXPECT_EQ(SavedValues::Currency(store, 3), 0);
    // A switch that was never saved counts as on, whereas numbers default to 0.
    EXPECT_TRUE(SavedValues::Switch(store, "MusicState"));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(SavedValues::CurrencyKey(3), "Currency3");
}

TEST_F(SavedValuesTest, SwitchesAreOnForOneOffForOtherNumbersAndOnWhenNotANumber) {
    struct Case {
        engine::StoredValue stored;
        bool on;
        bool reported;
    } cases[] = {
        {engine::StoredValue(std::in_place_index<0>, 1), true, false},
        {engine::StoredValue(std::in_place_index<0>, 0), false, false},
        {engine::StoredValue(std::in_place_index<0>, 2), false, true},
        {engine::StoredValue(std::in_place_index<2>, std::string("on")), true, true},
    };
    for (const Case& c : cases) {
        SavedValues::ResetReportedForTests();
        lines.clear();
        // The table holds only ints and strings, so two branches cover it.
        if (engine::TypeOf(c.stored) == engine::StoredType::Int) {
            store.SetInt("SoundFxState", std::get<int32_t>(c.stored));
        } else {
            store.SetString("SoundFxState", std::get<std::string>(c.stored));
        }
        EXPECT_EQ(SavedValues::Switch(store, "SoundFxState"), c.on);
        // The second read must give the same answer without adding a second line.
        EXPECT_EQ(SavedValues::Switch(store, "SoundFxState"), c.on);
        EXPECT_EQ(lines.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(store.Get("SoundFxState"), c.stored);
    }
}

}  // namespace
