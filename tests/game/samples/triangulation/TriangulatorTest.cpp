// Ear clipping: the exact results of small polygons, and properties of the triangles of larger
// concave ones, corners given either way round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/samples/triangulation/Triangulator.h"

namespace {

using engine::Vec2;
using Zavo::Utility::Triangulator::Triangulator;

// Checks the cutting of polygons into a flat list of corner indices, three to a triangle. Small,
// collinear and crossing polygons are compared with exact results or limits. Larger concave shapes
// are judged by properties instead: the number of triangles, their winding, their place inside the
// polygon and their total area. The geometry helpers are written here, apart from the code under
// test, so that a mistake there can't hide itself in the check.
std::vector<int> Triangulate(const std::vector<Vec2>& corners) {
    return Triangulator(corners).Triangulate();
}

// Twice the signed area; positive counter-clockwise (y up).
double DoubleArea(Vec2 a, Vec2 b, Vec2 c) {
    // The coordinates are widened to double before they are subtracted, which keeps float rounding
    // out of the sign. For (0,0), (1,0), (0,1) the result is 1 * 1 - 0 * 0 = 1, so
    // counter-clockwise.
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
}

// Shoelace sum, signed like DoubleArea. The unit square taken counter-clockwise adds up to 2, so
// its area is 1; taken clockwise it is -1.
double PolygonArea(const std::vector<Vec2>& p) {
    double sum = 0;
    // Index j trails i and starts at the last corner, which brings in the closing edge. With no
    // corners the size wraps around, but the loop body is never entered and the area is 0.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        sum += double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
    return sum / 2;
}

// Even-odd rule; only asked about points well inside or outside.
bool InsidePolygon(const std::vector<Vec2>& p, Vec2 q) {
    bool inside = false;
    // Each edge that crosses the horizontal line through q to its right flips the answer. The
    // height test comes first and rules out level edges, so the division never has a zero below
    // it.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > q.y) != (p[j].y > q.y) &&
            q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    return inside;
}

// Whether the open segments ab and cd cross at a single point inside both.
bool ProperlyCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // The signs are compared strictly, so segments that share an end, touch or lie on one line
    // don't count as crossing. That matters because the sides of a triangle often run along the
    // polygon's own edges.
    const double d1 = DoubleArea(a, b, c), d2 = DoubleArea(a, b, d);
    const double d3 = DoubleArea(c, d, a), d4 = DoubleArea(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

std::vector<Vec2> Reversed(std::vector<Vec2> p) {
    std::reverse(p.begin(), p.end());
    return p;
}

TEST(TriangulatorTest, SmallPolygonsGiveTheirEarsInReverseOrder) {
    struct Case {
        const char* name;
        std::vector<Vec2> corners;
        std::vector<int> indices;
    };
    // The clockwise square is worked back to front: its ears are (0, 3, 2) then (2, 1, 0), and the
    // reversed list is 0 1 2 2 3 0. The lone triangle follows the same rule, with ear (2, 0, 1)
    // returned as 1 0 2.
    const Case cases[] = {
        // Ears (3, 0, 1) then (1, 2, 3), returned back to front.
        {"square counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
        {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 2, 3, 0}},
        {"triangle counter-clockwise", {{0, 0}, {1, 0}, {0, 1}}, {1, 0, 2}},
        {"no corners", {}, {}},
        {"one corner", {{3, 4}}, {}},
        {"two corners", {{0, 0}, {1, 1}}, {}},
        // No corner is ever an ear: the tries run out.
        {"three collinear corners", {{0, 0}, {1, 0}, {2, 0}}, {}},
        {"four collinear corners", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Triangulate(c.corners), c.indices) << c.name;
}

// A cut that gives up early returns its triangles unreversed, so they are counter-clockwise, while
// those of a finished cut are clockwise. Code that uses the result can't assume one winding for
// crossing polygons.
TEST(TriangulatorTest, ACrossingPolygonStopsWithTheTrianglesFoundInTheOrderFound) {
    // A bow tie: its edges 0-1 and 2-3 cross. Its area is 0, so it is worked back to front:
    // (3, 2, 1) is the one ear found before every try fails.
    EXPECT_EQ(Triangulate({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), (std::vector<int>{3, 2, 1}));

    // A pentagram drawn point to point: everything found comes out counter-clockwise, as found.
    std::vector<Vec2> pentagram;
    // Five steps of 144 degrees make 720, so the outline goes twice around the centre and its
    // edges cross.
    for (int i = 0; i < 5; ++i) {
        const float angle = 1.5707964f + 2.5132742f * i;  // 144 degrees per step
        pentagram.push_back({std::cos(angle), std::sin(angle)});
    }
    const std::vector<int> found = Triangulate(pentagram);
    // Fatal, because the loop below reads the indices in threes and would run past the end of a
    // broken list.
    ASSERT_EQ(found.size() % 3, 0u);
    EXPECT_LT(found.size(), 3u * 3);  // not the three triangles of a simple pentagon
    for (size_t t = 0; t < found.size(); t += 3)
        EXPECT_GT(DoubleArea(pentagram[found[t]], pentagram[found[t + 1]], pentagram[found[t + 2]]),
                  0)
            << "triangle " << t / 3;
}

TEST(TriangulatorTest, InsideTriangleCountsEdgesAndCornersAsInside) {
    const Vec2 a{0, 0}, b{4, 0}, c{0, 4};  // counter-clockwise
    struct Case {
        Vec2 p;
        bool inside;
    };
    // The slanted side is the line x + y = 4. The point (2, 2) lies on it and counts as inside,
    // while (3, 3), with a sum of 6, is beyond it.
    const Case cases[] = {{{1, 1}, true},   {{2, 0}, true}, {{0, 2}, true},  {{2, 2}, true},
                          {{0, 0}, true},   {{4, 0}, true}, {{3, 3}, false}, {{-1, 1}, false},
                          {{1, -1}, false}, {{5, 0}, false}};
    for (const Case& k : cases)
        EXPECT_EQ(Triangulator::InsideTriangle(a, b, c, k.p), k.inside) << k.p.x << ", " << k.p.y;
}

struct Shape {
    std::string name;
    std::vector<Vec2> corners;  // counter-clockwise, simple
};

// The shapes cover single and repeated notches, a corner in the middle of a straight edge and a
// winding corridor. Each is listed counter-clockwise; the test makes the clockwise version itself.
std::vector<Shape> SimpleShapes() {
    std::vector<Shape> shapes = {
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"C", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {4, 3}, {4, 4}, {0, 4}}},
        {"comb",
         {{0, 0},
          {7, 0},
          {7, 3},
          {6, 3},
          {6, 1},
          {5, 1},
          {5, 3},
          {4, 3},
          {4, 1},
          {3, 1},
          {3, 3},
          {2, 3},
          {2, 1},
          {1, 1},
          {1, 3},
          {0, 3}}},
        {"arrow", {{0, 1}, {3, 1}, {3, 0}, {5, 2}, {3, 4}, {3, 3}, {0, 3}, {1, 2}}},
        {"square with a corner on its bottom edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"spiral",
         {{0, 0},
          {6, 0},
          {6, 6},
          {1, 6},
          {1, 2},
          {4, 2},
          {4, 4},
          {3, 4},
          {3, 3},
          {2, 3},
          {2, 5},
          {5, 5},
          {5, 1},
          {0, 1}}},
    };
    // Fourteen corners at alternating radii of 3 and 1 make seven points. The angle grows with i,
    // which gives the counter-clockwise order the other shapes have.
    Shape star{"star", {}};
    for (int i = 0; i < 14; ++i) {
        const float angle = 0.3f + 6.2831853f * i / 14;
        const float r = i % 2 ? 1.0f : 3.0f;
        star.corners.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    shapes.push_back(star);
    return shapes;
}

TEST(TriangulatorTest, SimplePolygonsAreCutIntoClockwiseTrianglesThatFillThem) {
    for (const Shape& shape : SimpleShapes()) {
        for (bool clockwise : {false, true}) {
            const std::vector<Vec2> p = clockwise ? Reversed(shape.corners) : shape.corners;
            const std::string what = shape.name + (clockwise ? " clockwise" : " counter-clockwise");
            // Guards the list of shapes rather than the triangulator: a shape entered clockwise
            // would swap the meaning of both labels.
            ASSERT_GT(PolygonArea(shape.corners), 0) << what << " is authored counter-clockwise";
            const std::vector<int> indices = Triangulate(p);
            // Two triangles fewer than corners: the L has 6 corners, so 4 triangles and 12
            // indices. Fatal, since the loops below rely on whole triples.
            ASSERT_EQ(indices.size(), 3 * (p.size() - 2)) << what;

            double area = 0;
            for (size_t t = 0; t < indices.size(); t += 3) {
                // The range is checked before the indices are used to read corners from p.
                for (int k = 0; k < 3; ++k) {
                    ASSERT_GE(indices[t + k], 0) << what;
                    ASSERT_LT(indices[t + k], static_cast<int>(p.size())) << what;
                }
                const Vec2 a = p[indices[t]], b = p[indices[t + 1]], c = p[indices[t + 2]];
                const double twice = DoubleArea(a, b, c);
                // Strictly below zero, so a triangle without area fails as well, such as corners
                // 0, 1 and 2 of the square with a corner on its bottom edge.
                EXPECT_LT(twice, 0) << what << ": triangle " << t / 3 << " is not clockwise";
                area += -twice / 2;
                // Inside: its middle is in the polygon, no corner lies within it and none of
                // its sides crosses an edge of the polygon.
                const Vec2 middle{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
                EXPECT_TRUE(InsidePolygon(p, middle)) << what << ": triangle " << t / 3;
                for (size_t i = 0; i < p.size(); ++i) {
                    const bool corner = p[i] == a || p[i] == b || p[i] == c;
                    // The triangle is clockwise, so each side is passed with its ends swapped to
                    // make the area positive for a point within. The small threshold leaves out
                    // corners that lie on a side, which are allowed.
                    const bool strictlyInside = DoubleArea(b, a, p[i]) > 1e-9 &&
                                                DoubleArea(c, b, p[i]) > 1e-9 &&
                                                DoubleArea(a, c, p[i]) > 1e-9;
                    EXPECT_FALSE(!corner && strictlyInside) << what << ": corner " << i;
                    // The remainder joins the last corner back to the first, so the closing edge
                    // is tested too.
                    const Vec2 e0 = p[i], e1 = p[(i + 1) % p.size()];
                    for (auto [s0, s1] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
                        EXPECT_FALSE(ProperlyCross(s0, s1, e0, e1))
                            << what << ": triangle " << t / 3 << " crosses edge " << i;
                }
            }
            // With every triangle inside the polygon, an equal total area means there are neither
            // gaps nor overlaps. The tolerance scales with the shape: the L has an area of 5, so
            // 0.0005.
            EXPECT_NEAR(area, std::fabs(PolygonArea(p)), 1e-4 * std::fabs(PolygonArea(p))) << what;
        }
    }
}

TEST(TriangulatorTest, KeepsItsOwnCopyOfTheCorners) {
    std::vector<Vec2> corners{{0, 0}, {1, 0}, {0, 1}};
    Triangulator triangulator(corners);
    // If the triangulator only referred to the caller's vector, it would now find no corners and
    // return an empty list.
    corners.clear();
    EXPECT_EQ(triangulator.Triangulate(), (std::vector<int>{1, 0, 2}));
}

}  // namespace
