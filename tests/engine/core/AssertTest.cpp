/*
 * Checks that misuse of Node::child and Ref ends the program with a message naming the place and
 * the mistake, while correct use passes. The death test is skipped in builds without checks or
 * without death test support; the second test runs in both kinds of build.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine::test {
namespace {

struct Probe : Object {
    int value = 7;
};

TEST(AssertTest, ProgrammerMistakesStopTheProgramWithFileLineAndWhat) {
#if !ENGINE_ASSERTS_ENABLED || !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << "checks are compiled out of this build";
#else
    Scene scene("Main", "Scenes/Main", 0);
    Node* root = scene.CreateNode("Root");
    root->CreateChild("A");
    root->CreateChild("B");
    Node* leaf = root->child(0);
    Ref<Probe> never;
    auto gone = std::make_unique<Probe>();
    Ref<Probe> destroyed = gone.get();
    // Deleting the object empties the Ref that pointed at it, so using it gives the same message
    // as one never set.
    gone.reset();

    struct Case {
        const char* name;
        // Held as a callable so the mistake happens inside EXPECT_DEATH and not while the table is
        // built.
        std::function<void()> mistake;
        const char* message;  // a regular expression
    };
    const char* kEmpty = "Object\\.h:[0-9]+: assertion failed: dereferencing an empty Ref";
    const Case cases[] = {
        {"child one past the end", [&] { (void)root->child(2); },
         "Node\\.h:[0-9]+: assertion failed: Node 'Root': child 2 asked for, it has 2"},
        {"child of a node without children", [&] { (void)leaf->child(0); },
         "assertion failed: Node 'A': child 0 asked for, it has 0"},
        {"-> on a reference never set", [&] { (void)never->value; }, kEmpty},
        {"* on a reference never set", [&] { (void)(*never).value; }, kEmpty},
        {"-> on a reference to a destroyed object", [&] { (void)destroyed->value; }, kEmpty},
        {"* on a reference to a destroyed object", [&] { (void)(*destroyed).value; }, kEmpty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mistake runs in a child process, so the test survives it and goes on to the next
        // case.
        EXPECT_DEATH(c.mistake(), c.message);
    }
#endif
}

TEST(AssertTest, CorrectUseGoesThrough) {
    Scene scene("Main", "Scenes/Main", 0);
    Node* root = scene.CreateNode("Root");
    Node* a = root->CreateChild("A");
    Node* b = root->CreateChild("B");
    EXPECT_EQ(root->child(0), a);
    EXPECT_EQ(root->child(1), b);
    Probe probe;
    Ref<Probe> ref = &probe;
    EXPECT_EQ(ref->value, 7);
    (*ref).value = 8;
    EXPECT_EQ(probe.value, 8);
    bool checked = false;
    // The assignment yields true, so the check holds, and it leaves a trace of having been
    // evaluated.
    ENGINE_ASSERT((checked = true), "a check that holds");
    EXPECT_EQ(checked, ENGINE_ASSERTS_ENABLED != 0)
        << "the condition is evaluated only when checks are on";
}

}  // namespace
}  // namespace engine::test
