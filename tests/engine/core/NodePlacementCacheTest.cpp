// World placement is cached per node and recomputed after a change above or at it. Every case
// reads the whole tree first (so every cache is warm), changes something, and compares every
// node's world placement with one computed from scratch by walking the locals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine::test {
namespace {

// Builds the expected matrix from local values alone, so a stale cache cannot leak into it. The
// parent goes on the left: a, at (0,1,0) with scale 2, puts b's local (1,0,0) at (2,1,0) in root's
// space.
Mat4 WalkMatrix(const Node* n) {
    const Mat4 local = Mat4::TRS(n->localPosition(), n->localRotation(), n->localScale());
    return n->parent() ? WalkMatrix(n->parent()) * local : local;
}
// Normalizes after each product so that rounding does not build up with depth.
Quat WalkRotation(const Node* n) {
    return n->parent() ? (WalkRotation(n->parent()) * n->localRotation()).Normalized()
                       : n->localRotation();
}
// Multiplies scales up the chain and leaves rotation out, which is what lossyScale is held to
// here. No skew from uneven scale under a rotated node is taken into account.
Vec3 WalkScale(const Node* n) {
    return n->parent() ? Scale(WalkScale(n->parent()), n->localScale()) : n->localScale();
}

// The tolerance is absolute and applies to each axis separately, so the label in the message tells
// which node and quantity failed.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Holds two trees: the chain root, a, b, c, and the separate node other, which serves as a new
// parent. Rotation, scale and offset sit at different levels of the chain, so a missed refresh at
// one level shows up further down.
class NodePlacementCacheTest : public ::testing::Test {
public:  // the table's changes reach the tree through the fixture
    NodePlacementCacheTest() {
        root->SetLocalPosition({1, 2, 3});
        root->SetLocalEulerAngles({0, 30, 0});
        a->SetLocalPosition({0, 1, 0});
        a->SetLocalScale({2, 2, 2});
        b->SetLocalPosition({1, 0, 0});
        b->SetLocalEulerAngles({10, 0, 20});
        c->SetLocalPosition({0, 0, 2});
        other->SetLocalPosition({-5, 0, 0});
        other->SetLocalEulerAngles({0, 0, 90});
    }

    // Built anew on each call, because extra is null until a case creates that node.
    std::vector<Node*> All() const {
        std::vector<Node*> all{root, a, b, c, other};
        if (extra) all.push_back(extra);
        return all;
    }
    // The results are thrown away; the reads are there to fill the caches. Without them a change
    // that fails to invalidate a cache could go unnoticed, since the first read would compute the
    // right value anyway.
    void ReadAll() const {
        for (Node* n : All()) {
            (void)n->position();
            (void)n->rotation();
            (void)n->lossyScale();
            (void)n->worldToLocalMatrix();
        }
    }
    void ExpectAllMatchTheWalk() const {
        for (Node* n : All()) {
            const std::string name = n->name();
            // A local position is expressed in the parent's space, so the parent's matrix carries
            // it to the world, and a node without a parent already has its world position.
            const Vec3 walked =
                n->parent() ? WalkMatrix(n->parent()).MultiplyPointAffine(n->localPosition())
                            : n->localPosition();
            ExpectNear(n->position(), walked, name + " position");
            const Quat q = n->rotation(), w = WalkRotation(n);
            // A quaternion and its negation describe the same rotation, so the absolute dot
            // product must be near 1, whatever the sign.
            EXPECT_NEAR(std::abs(Dot(q, w)), 1.0f, 1e-5f) << name << " rotation";
            ExpectNear(n->lossyScale(), WalkScale(n), name + " scale");
            // Three different nonzero coordinates make an error in rotation or in the scale of a
            // single axis visible.
            const Vec3 probe{0.5f, -1, 2};
            ExpectNear(n->TransformPoint(probe), WalkMatrix(n).MultiplyPointAffine(probe),
                       name + " transform");
            // The round trip tests the cached inverse against the forward transform, which the
            // check above has already compared with the walk.
            ExpectNear(n->InverseTransformPoint(n->TransformPoint(probe)), probe,
                       name + " inverse");
        }
    }

    // Members are initialized in the order of declaration, so the scene must come before its nodes
    // and each parent before its child.
    Scene scene{"Cache", "Cache", 0};
    Node* root = scene.CreateNode("root");
    Node* a = root->CreateChild("a");
    Node* b = a->CreateChild("b");
    Node* c = b->CreateChild("c");
    Node* other = scene.CreateNode("other");
    Node* extra = nullptr;
};

TEST_F(NodePlacementCacheTest, ChangesAboveOrAtANodeReachItsWorldPlacement) {
    struct Case {
        const char* what;
        std::function<void(NodePlacementCacheTest&)> change;
    };
    const Case cases[] = {
        {"move the parent, read the child",
         [](auto& t) {
             t.b->SetLocalPosition({4, 0, 0});
         }},
        {"move the root by world position",
         [](auto& t) {
             t.root->SetPosition({9, 9, 9});
         }},
        {"rotate the root",
         [](auto& t) {
             t.root->SetLocalEulerAngles({45, 0, 10});
         }},
        {"rotate the parent by world rotation",
         [](auto& t) {
             t.b->SetRotation(Quat::Euler({0, 90, 0}));
         }},
        {"scale the grandparent",
         [](auto& t) {
             t.a->SetLocalScale({1, 3, 0.5f});
         }},
        {"move a leaf only",
         [](auto& t) {
             t.c->SetLocalPosition({1, 1, 1});
         }},
        {"several changes, deepest first",
         [](auto& t) {
             // Changing the deepest node first means the later changes hit ancestors of nodes that
             // are already out of date; they must still reach everything below.
             t.c->SetLocalScale({2, 1, 1});
             t.b->SetLocalEulerAngles({0, 0, 45});
             t.root->SetLocalPosition({0, -3, 0});
         }},
        {"reparent keeping world, then move the new parent",
         [](auto& t) {
             t.b->SetParent(t.other, true);
             // The move comes after the reparenting, so b and c must now follow other, not a.
             t.other->SetLocalPosition({0, 7, 0});
         }},
        {"reparent keeping local values", [](auto& t) { t.b->SetParent(t.other, false); }},
        {"reparent to the scene root", [](auto& t) { t.b->SetParent(nullptr, true); }},
        {"move while inactive, then activate",
         [](auto& t) {
             t.a->SetActive(false);
             // The change happens while the branch is inactive, and must still show once it is
             // active again.
             t.a->SetLocalPosition({3, 3, 3});
             t.a->SetActive(true);
         }},
        {"a new child under a warm parent",
         [](auto& t) {
             // Storing the node in extra makes All() include it in the comparison. The steps
             // before each case do not remove it, so this case comes last.
             t.extra = t.c->CreateChild("d");
             t.extra->SetLocalPosition({1, 0, 0});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        NodePlacementCacheTest& t = *this;
        // The same tree each time: the earlier cases' changes are undone first.
        a->SetParent(root, false);
        b->SetParent(a, false);
        c->SetParent(b, false);
        root->SetLocalPosition({1, 2, 3});
        root->SetLocalEulerAngles({0, 30, 0});
        a->SetLocalPosition({0, 1, 0});
        a->SetLocalScale({2, 2, 2});
        b->SetLocalPosition({1, 0, 0});
        b->SetLocalEulerAngles({10, 0, 20});
        c->SetLocalPosition({0, 0, 2});
        c->SetLocalScale({1, 1, 1});
        other->SetLocalPosition({-5, 0, 0});
        // Restoring the tree has outdated the caches, so they are filled again just before the
        // change under test.
        ReadAll();
        k.change(t);
        ExpectAllMatchTheWalk();
    }
}

TEST_F(NodePlacementCacheTest, ReparentingKeepsTheWorldPlacementOfTheSubtree) {
    ReadAll();
    const Vec3 bBefore = b->position(), cBefore = c->position();
    const Quat cRotation = c->rotation();
    // other is turned by 90 degrees and offset, so b needs new local values to stay in place. c
    // keeps its place through b.
    b->SetParent(other, true);
    ExpectNear(b->position(), bBefore, "b");
    ExpectNear(c->position(), cBefore, "c");
    EXPECT_NEAR(std::abs(Dot(c->rotation(), cRotation)), 1.0f, 1e-5f);
    // The old parent moving no longer carries it.
    a->SetLocalPosition({100, 0, 0});
    ExpectNear(c->position(), cBefore, "c after the old parent moved");
    ExpectAllMatchTheWalk();
}

TEST_F(NodePlacementCacheTest, SetPositionUnderAMovedParentLandsWhereAsked) {
    ReadAll();
    a->SetLocalEulerAngles({0, 0, 60});  // b's inverse must be refreshed, not reused
    // The world target has to be turned into a local position in b's space, which depends on the
    // rotation just given to a, b's parent.
    c->SetPosition({3, -2, 1});
    ExpectNear(c->position(), {3, -2, 1}, "c");
    // c was read after the last change, so its chain is warm again, and this tests a second
    // refresh, now caused by the direct parent's scale.
    b->SetLocalScale({0.5f, 2, 1});
    c->SetPosition({-1, 4, 2});
    ExpectNear(c->position(), {-1, 4, 2}, "c after scaling its parent");
    ExpectAllMatchTheWalk();
}

}  // namespace
}  // namespace engine::test
