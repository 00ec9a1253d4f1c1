// The board camera's placement: the outline of every column centred in the band the HUD leaves,
// and no farther back than the tighter of the width and that band needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Vector.h"
#include "game/content/LevelSceneCamera.h"
#include "game/ui/HudSpace.h"

namespace {

using Column = BoardFraming::Column;

struct Case {
    std::string name;
    int width, height;
    HudReserve hud;
    std::vector<Column> columns;
};

// A row of pillars in front of a merge row, as a level lays them out.
std::vector<Column> Row(int pillars, float spacing, float z, float height) {
    std::vector<Column> row;
    for (int i = 0; i < pillars; ++i)
        row.push_back({{spacing * (i - (pillars - 1) * 0.5f), 0, z}, 0.5f, height});
    return row;
}

std::vector<Column> Join(std::vector<Column> a, const std::vector<Column>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Screen-space extremes of the points the framing keeps in view (16 around the foot and the top
// of every column), as fractions of the screen.
struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

Extent Project(const engine::Camera& camera, const std::vector<Column>& columns) {
    Extent e;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    for (const Column& c : columns)
        for (int i = 0; i < 16; ++i) {
            const float a = 2 * engine::kPi * static_cast<float>(i) / 16;
            for (float y : {0.0f, c.height}) {
                const engine::Vec3 p =
                    c.base + engine::Vec3{c.radius * std::cos(a), y, c.radius * std::sin(a)};
                const engine::Vec3 s = camera.WorldToScreenPoint(p);
                EXPECT_GT(s.z, 0) << "behind the camera";
                e.minX = std::min(e.minX, s.x / w);
                e.maxX = std::max(e.maxX, s.x / w);
                e.minY = std::min(e.minY, s.y / h);
                e.maxY = std::max(e.maxY, s.y / h);
            }
        }
    return e;
}

class BoardFramingTest : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override {
        HudSpace::Clear();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
};

TEST_P(BoardFramingTest, CentresTheBoardInTheFreeBandAndComesNoCloserThanItFits) {
    const Case& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    HudSpace::Report(c.hud);
    engine::Scene scene("Framing", "Framing", 0);
    engine::Node* node = scene.CreateNode("Camera");
    auto* camera = node->AddComponent<engine::Camera>();
    camera->fieldOfView = 36;
    auto* framing = node->AddComponent<BoardFraming>();
    framing->columns = c.columns;
    framing->Fit();

    const Extent e = Project(*camera, c.columns);
    const float side = framing->sideMargin + std::max(c.hud.left, c.hud.right);
    const float bottom = framing->bottomMargin + c.hud.bottom, top = 1 - c.hud.top;
    constexpr float kTolerance = 1e-3f;
    // In view, below the HUD, above the bottom margin.
    EXPECT_GE(e.minX, side - kTolerance);
    EXPECT_LE(e.maxX, 1 - side + kTolerance);
    EXPECT_GE(e.minY, bottom - kTolerance);
    EXPECT_LE(e.maxY, top + kTolerance);
    // Centred across and in the band.
    EXPECT_NEAR((e.minY + e.maxY) * 0.5f, (bottom + top) * 0.5f, kTolerance);
    // Tight: the width or the band's height is used up.
    const float widthLeft = std::min(e.minX - side, 1 - side - e.maxX);
    const float heightLeft = (top - bottom) - (e.maxY - e.minY);
    EXPECT_LT(std::min(widthLeft, heightLeft), 2 * kTolerance)
        << "room left across " << widthLeft << ", down " << heightLeft;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardFramingTest,
    ::testing::Values(
        // Wide rows are held by the width, tall columns by the band under the HUD.
        Case{"WideRowOnAPhone",
             1080,
             1920,
             {0.12f, 0, 0, 0},
             Join(Row(7, 1.2f, -3.5f, 0.3f), Row(6, 2.2f, 1.5f, 2.5f))},
        Case{"WideRowOnATallPhone",
             1080,
             2520,
             {0.1f, 0, 0, 0},
             Join(Row(7, 1.2f, -3.5f, 0.3f), Row(6, 2.2f, 1.5f, 2.5f))},
        Case{"OneTallColumn", 1080, 1920, {0.12f, 0, 0, 0}, {{{0, 0, 0}, 0.5f, 9.0f}}},
        Case{"TallColumnsBehindAShortRow",
             720,
             1280,
             {0.2f, 0.05f, 0, 0},
             Join(Row(3, 1.2f, -3.5f, 0.3f), Row(2, 1.5f, 3.0f, 7.0f))},
        Case{"SideReservesOnALandscapeScreen",
             1920,
             1080,
             {0, 0, 0.18f, 0.1f},
             Join(Row(7, 1.2f, -3.5f, 0.3f), Row(4, 2.0f, 1.0f, 3.0f))}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
