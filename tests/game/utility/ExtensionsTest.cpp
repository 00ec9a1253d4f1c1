// The event trigger, the random push for physics bodies and the child component look-up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UtilityTestSupport.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/utility/ComponentExtension.h"
#include "game/utility/RigidbodyExtension.h"
#include "game/utility/ZavoEventTrigger.h"

namespace utility_test {
namespace {

using Zavo::Extensions::ComponentExtension;
using Zavo::Extensions::RigidbodyExtension;

// Checks three small helpers on live nodes: a trigger that raises a list of callbacks, a random
// push for a physics body, and a search for components below a node. The fixture adds nothing to
// UtilityTest, which resets the engine and loads a fresh scene around each test, so nodes made in
// one test never meet those of another. The push tests seed the engine's random generator first,
// because their counts and comparisons depend on the numbers drawn. Part gives the search
// something to find, and Names joins the results so that one comparison covers both content and
// order.
class ExtensionsTest : public UtilityTest {};

TEST_F(ExtensionsTest, TheTriggerRaisesEveryCallbackInOrder) {
    auto* trigger = scene->CreateNode("Trigger")->AddComponent<Zavo::Utility::ZavoEventTrigger>();
    std::string calls;
    // The empty second slot has to be skipped, not called. The last callback grows the list while
    // it is being raised, so Raise must cope with the vector reallocating under it and must not
    // run the new entry in the same pass.
    trigger->myEvent = {[&] { calls += "a"; }, nullptr, [&] { calls += "b"; },
                        [&] {
                            calls += "c";
                            trigger->myEvent.push_back([&] { calls += "d"; });  // next time
                        }};
    trigger->Raise();
    EXPECT_EQ(calls, "abc");
    trigger->Raise();
    // The second pass runs the d added by the first and appends another, which would wait for a
    // third.
    EXPECT_EQ(calls, "abcabcd");
}

TEST_F(ExtensionsTest, RandomDashPushesEachAxisWithinTheRangeEitherWay) {
    auto* body = scene->CreateNode("Body")->AddComponent<engine::Rigidbody>();
    engine::Random::Seed(3);
    int negative[3] = {}, positive[3] = {};
    for (int i = 0; i < 300; ++i) {
        // Each round starts at rest with nothing pending, so the reading below shows one push
        // alone and can be held to 2..5.
        body->velocity = {};
        body->Integrate(1);  // clears what is pending
        RigidbodyExtension::RandomDash(body, 2, 5);
        const engine::Vec3 f = body->pendingAcceleration();  // mass 1: the force itself
        const float axes[3] = {f.x, f.y, f.z};
        for (int a = 0; a < 3; ++a) {
            EXPECT_GE(std::abs(axes[a]), 2);
            EXPECT_LE(std::abs(axes[a]), 5);
            (axes[a] < 0 ? negative : positive)[a]++;
        }
        EXPECT_EQ(body->pendingVelocityChange(), engine::Vec3{});  // a continuous force
    }
    // 300 samples an axis give about 150 each way; a limit of 100 leaves wide room for chance, and
    // the fixed seed makes the counts repeat.
    for (int a = 0; a < 3; ++a) {  // about half each way
        EXPECT_GT(negative[a], 100) << "axis " << a;
        EXPECT_GT(positive[a], 100) << "axis " << a;
    }
    // A null body must be tolerated; reaching the end without a crash is the whole check.
    RigidbodyExtension::RandomDash(nullptr, 2, 5);
}

TEST_F(ExtensionsTest, RandomDashIsTheSameForTheSameSeedAndMovesTheBody) {
    auto* body = scene->CreateNode("Body")->AddComponent<engine::Rigidbody>();
    std::vector<engine::Vec3> pushes;
    for (int run = 0; run < 2; ++run) {
        engine::Random::Seed(77);
        body->Integrate(1);
        RigidbodyExtension::RandomDash(body, 1, 1);  // magnitude 1: only the signs are drawn
        pushes.push_back(body->pendingAcceleration());
    }
    EXPECT_EQ(pushes[0], pushes[1]);
    // Each axis is exactly +1 or -1, so the three magnitudes add up to 3 without rounding.
    EXPECT_EQ(std::abs(pushes[0].x) + std::abs(pushes[0].y) + std::abs(pushes[0].z), 3);
    // Velocity and position go back to zero so that the movement checked below can come only from
    // the push still pending from the second run.
    body->velocity = {};
    body->node()->SetPosition({});
    Frames(2);  // one fixed step a frame
    EXPECT_NE(body->node()->position(), engine::Vec3{});
}

class Part : public engine::Component {
public:
    explicit Part(std::string n) : name(std::move(n)) {}
    std::string name;
};

std::string Names(const std::vector<Part*>& parts) {
    std::string s;
    for (Part* p : parts) s += p->name;
    return s;
}

TEST_F(ExtensionsTest, ChildComponentsLeaveOutTheNodeItselfAndInactiveNodes) {
    engine::Node* root = scene->CreateNode("Root");
    engine::Node* a = root->CreateChild("A");
    engine::Node* a1 = a->CreateChild("A1");
    engine::Node* b = root->CreateChild("B");
    engine::Node* hidden = root->CreateChild("Hidden");
    // The root gets two parts, so a search that dropped only the component it was asked from would
    // let R through.
    Part* own = root->AddComponent<Part>("r");
    root->AddComponent<Part>("R");
    a->AddComponent<Part>("a");
    a1->AddComponent<Part>("1");
    b->AddComponent<Part>("b");
    hidden->AddComponent<Part>("h");
    hidden->SetActive(false);
    // Depth first: A, its child A1, then B. The part on Hidden is missing because its node is
    // inactive.
    EXPECT_EQ(Names(ComponentExtension::GetComponentsInChildrensWithoutParent<Part>(own)), "a1b");
    // Asked from any component of a node: its own parts stay out, whichever comes first.
    auto* marker = b->AddComponent<engine::Rigidbody>();
    EXPECT_EQ(Names(ComponentExtension::GetComponentsInChildrensWithoutParent<Part>(marker)), "");
    auto* top = root->AddComponent<engine::Rigidbody>();
    EXPECT_EQ(Names(ComponentExtension::GetComponentsInChildrensWithoutParent<Part>(top)), "a1b");
    // A node without a part of its own keeps every one below it.
    engine::Node* bare = scene->CreateNode("Bare");
    bare->CreateChild("Only")->AddComponent<Part>("o");
    auto* bareMarker = bare->AddComponent<engine::Rigidbody>();
    EXPECT_EQ(Names(ComponentExtension::GetComponentsInChildrensWithoutParent<Part>(bareMarker)),
              "o");
    // An inactive root makes its whole subtree inactive, so nothing is left to find.
    root->SetActive(false);
    EXPECT_TRUE(ComponentExtension::GetComponentsInChildrensWithoutParent<Part>(own).empty());
    EXPECT_TRUE(ComponentExtension::GetComponentsInChildrensWithoutParent<Part>(nullptr).empty());
}

}  // namespace
}  // namespace utility_test
