// Where contact shadows fall, from bounding boxes alone (no GL device needed).

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ContactShadows.h"

namespace engine::detail {
namespace {

// Strength of a shadow whose caster touches the surface; height only lowers it.
constexpr float kStrength = 0.5f;
// Its top is at y = 0, so a piece's bottom is also its height above the ground.
const WorldBox kGround{{-10, -0.1f, -10}, {10, 0, 10}};

// A box of the given half width (x and z) and height whose bottom is at `bottom`.
WorldBox Piece(float halfWidth, float bottom, float height = 0.2f) {
    return {{-halfWidth, bottom, -halfWidth}, {halfWidth, bottom + height, halfWidth}};
}

// A box and whether it may join the shadow of a caster it rests on.
struct Caster {
    WorldBox box;
    bool stacks;
};

TEST(ContactShadowsTest, StackingCastersRestingOnAnotherShareOneShadow) {
    struct Case {
        const char* what;
        std::vector<Caster> casters;
        size_t blobs;
        float radiusX;  // of the first blob
    };
    // A touching caster's shadow reaches 1.5 times its half width, so a 0.5 piece on a 0.4 base
    // widens the radius from 0.6 to 0.75. A gap of 0.02 above the base's top at 0.1 still counts
    // as resting; a bottom at 0.6 does not. In the stack of three, the top piece rests on the
    // middle one and still joins the base's shadow.
    const Case cases[] = {
        {"one caster on the ground", {{Piece(0.4f, 0), false}}, 1, 0.4f * 1.5f},
        {"a wider stacking piece resting on a base widens the base's shadow",
         {{Piece(0.4f, 0, 0.1f), false}, {Piece(0.5f, 0.12f), true}},
         1,
         0.5f * 1.5f},
        {"two stacking pieces on a base",
         {{Piece(0.4f, 0, 0.1f), false}, {Piece(0.5f, 0.1f), true}, {Piece(0.5f, 0.3f), true}},
         1,
         0.5f * 1.5f},
        {"a piece that does not stack keeps its own shadow",
         {{Piece(0.4f, 0, 0.1f), false}, {Piece(0.5f, 0.12f), false}},
         2,
         0.4f * 1.5f},
        {"a stacking piece floating above the base casts its own",
         {{Piece(0.4f, 0, 0.1f), false}, {Piece(0.5f, 0.6f), true}},
         2,
         0.4f * 1.5f},
        {"a stacking piece beside the base casts its own",
         {{Piece(0.4f, 0, 0.1f), false}, {{{2, 0.1f, -0.5f}, {3, 0.3f, 0.5f}}, true}},
         2,
         0.4f * 1.5f},
        {"too high above the ground to cast", {{Piece(0.4f, 2.6f), false}}, 0, 0},
    };
    ContactShadows shadows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same object serves every case, so each starts a new frame and adds the ground again.
        shadows.BeginFrame();
        shadows.AddReceiver(kGround);
        for (const Caster& caster : c.casters) shadows.AddCaster(caster.box, caster.stacks);
        shadows.Place(kStrength);
        ASSERT_EQ(shadows.blobs().size(), c.blobs);
        // With no blobs expected there is no first element to read.
        if (c.blobs) {
            EXPECT_FLOAT_EQ(shadows.blobs()[0].radiusX, c.radiusX);
            EXPECT_FLOAT_EQ(shadows.blobs()[0].strength, kStrength);
        }
    }
}

TEST(ContactShadowsTest, AShadowLiesOnTheHighestSurfaceBelowAndFadesWithHeight) {
    ContactShadows shadows;
    shadows.AddReceiver(kGround);
    shadows.AddReceiver({{-1, 0, -1}, {1, 0.5f, 1}});  // a table top under the caster
    shadows.AddReceiver({{-1, 0, -1}, {1, 3, 1}});     // a surface above its bottom
    shadows.AddCaster(Piece(0.3f, 1.5f), false);
    shadows.Place(kStrength);
    ASSERT_EQ(shadows.blobs().size(), 1u);
    const ContactShadows::Blob& b = shadows.blobs()[0];
    EXPECT_NEAR(b.y, 0.5f, 0.01f);
    // The caster's bottom at 1.5 is 1 above the table top, and shadows fade out over 2.5, which
    // leaves 0.5 * 0.6 = 0.3. The surface reaching y = 3 is ignored because it lies above that
    // bottom.
    EXPECT_FLOAT_EQ(b.strength, kStrength * (1 - 1.0f / 2.5f));
    EXPECT_GT(b.radiusX, 0.3f * 1.5f);

    // Without anything to fall on there is no shadow.
    shadows.BeginFrame();
    // The new frame has dropped the receivers as well as the casters, so even a box at ground
    // height casts nothing.
    shadows.AddCaster(Piece(0.3f, 0), false);
    shadows.Place(kStrength);
    EXPECT_TRUE(shadows.blobs().empty());
}

}  // namespace
}  // namespace engine::detail
