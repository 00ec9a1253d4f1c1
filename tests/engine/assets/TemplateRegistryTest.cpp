/*
 * Registers small builder lambdas under names and checks which of them run. Counters in the tests
 * record each call, and the builders return null, so no node is needed. A name must be registered
 * before Instantiate can find its builder, and refusals show both in the return value and in the
 * log.
 */
#include <gtest/gtest.h>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {

// Builders are called with the parent they are given; the registry never builds nodes itself.
TEST(TemplateRegistry, RegisterHasInstantiate) {
    engine::TemplateRegistry registry;
    // A marker that is never dereferenced. Starting from anything but null proves that the builder
    // itself stored the null it was given.
    engine::Node* parentSeen = reinterpret_cast<engine::Node*>(0x1);
    int calls = 0;
    EXPECT_TRUE(registry.Register("Pillar", [&](engine::Node* parent) {
        ++calls;
        parentSeen = parent;
        return nullptr;
    }));
    EXPECT_TRUE(registry.Has("Pillar"));
    EXPECT_FALSE(registry.Has("Ring"));
    registry.Instantiate(engine::TemplateReference{"Pillar"}, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(parentSeen, nullptr);
}

TEST(TemplateRegistry, RefusalsAndUnknownNamesAreLogged) {
    engine::TemplateRegistry registry;
    std::vector<std::string> lines;
    engine::ScopedLogSink sink(
        [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    int first = 0, second = 0;
    EXPECT_TRUE(registry.Register("Ring", [&](engine::Node*) {
        ++first;
        return nullptr;
    }));
    EXPECT_FALSE(registry.Register("Ring", [&](engine::Node*) {
        ++second;
        return nullptr;
    }));
    EXPECT_FALSE(registry.Register("", [](engine::Node*) { return nullptr; }));
    EXPECT_FALSE(registry.Register("Empty", nullptr));
    EXPECT_EQ(registry.Instantiate("Nope", nullptr), nullptr);
    // The first builder still answers to the name, so the refused one did not replace it.
    registry.Instantiate("Ring", nullptr);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // None of the three refused registrations left an entry behind.
    EXPECT_EQ(registry.Count(), 1u);
    // The list is exact, so successful calls must log nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Template 'Ring' is already registered; the second one is ignored",
                         "Template registration needs a name and a builder: '' refused",
                         "Template registration needs a name and a builder: 'Empty' refused",
                         "Template 'Nope' is not registered"}));
    EXPECT_TRUE(registry.Unregister("Ring"));
    EXPECT_FALSE(registry.Has("Ring"));
}

}  // namespace
