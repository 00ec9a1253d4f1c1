#include "game/visuals/RingSymbolShapes.h"

#include <array>
#include <cmath>

namespace {

using engine::Vec2;

constexpr int kShapeCount = 8;  // None included

// Corners enough for a mark some 30 pixels across to read as round.
std::vector<Vec2> Circle() {
    constexpr int kCorners = 20;
    std::vector<Vec2> out;
    for (int i = 0; i < kCorners; ++i) {
        const float a = 2 * engine::kPi * static_cast<float>(i) / kCorners;
        out.push_back({0.8f * std::cos(a), 0.8f * std::sin(a)});
    }
    return out;
}

// Points up; its centroid sits a little below the box's middle so it looks centred.
std::vector<Vec2> Triangle() {
    return {{0, 0.98f}, {-1, -0.78f}, {1, -0.78f}};
}

std::vector<Vec2> Square() {
    constexpr float s = 0.8f;
    return {{s, s}, {-s, s}, {-s, -s}, {s, -s}};
}

// Taller than wide, so it never reads as a turned square.
std::vector<Vec2> Diamond() {
    return {{0, 1}, {-0.74f, 0}, {0, -1}, {0.74f, 0}};
}

// Five points with a fat body: thin spikes vanish at a few pixels.
std::vector<Vec2> Star() {
    std::vector<Vec2> out;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 1.0f : 0.48f;
        const float a = engine::kPi * 0.5f + engine::kPi * static_cast<float>(i) / 5;
        out.push_back({r * std::cos(a), r * std::sin(a) - 0.06f});
    }
    return out;
}

std::vector<Vec2> Plus() {
    constexpr float a = 0.34f, e = 0.92f;
    return {{a, e},   {-a, e}, {-a, a}, {-e, a}, {-e, -a}, {-a, -a},
            {-a, -e}, {a, -e}, {a, -a}, {e, -a}, {e, a},   {a, a}};
}

// Two lobes over a point; drawn around the origin, which lies below the notch.
std::vector<Vec2> Heart() {
    constexpr int kCorners = 24;  // keeps the notch (t = 0) and the point (t = pi)
    std::vector<Vec2> out;
    for (int i = 0; i < kCorners; ++i) {
        const float t = 2 * engine::kPi * static_cast<float>(i) / kCorners;
        const float s = std::sin(t);
        const float x = 16 * s * s * s;
        const float y =
            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // Runs clockwise as t grows; mirrored in x it runs counter-clockwise.
        out.push_back({-x / 16.5f, (y + 2.5f) / 15.5f});
    }
    return out;
}

}  // namespace

RingSymbolShape RingSymbolShapeOf(ObjectType colour) {
    switch (colour) {
        case ObjectType::BlueObject:
            return RingSymbolShape::Circle;
        case ObjectType::GreenObject:
            return RingSymbolShape::Triangle;
        case ObjectType::OrangeObject:
            return RingSymbolShape::Square;
        case ObjectType::PurpleObject:
            return RingSymbolShape::Diamond;
        case ObjectType::RedObject:
            return RingSymbolShape::Star;
        case ObjectType::TurquoiseObject:
            return RingSymbolShape::Plus;
        case ObjectType::YellowObject:
            return RingSymbolShape::Heart;
        case ObjectType::None:
            break;
    }
    return RingSymbolShape::None;
}

std::string_view RingSymbolShapeName(RingSymbolShape shape) {
    constexpr std::array<std::string_view, kShapeCount> kNames = {
        "None", "Circle", "Triangle", "Square", "Diamond", "Star", "Plus", "Heart"};
    const auto index = static_cast<size_t>(shape);
    return index < kNames.size() ? kNames[index] : "?";
}

const std::vector<Vec2>& RingSymbolOutline(RingSymbolShape shape) {
    static const std::array<std::vector<Vec2>, kShapeCount> kOutlines = {
        std::vector<Vec2>{}, Circle(), Triangle(), Square(), Diamond(), Star(), Plus(), Heart()};
    const auto index = static_cast<size_t>(shape);
    return index < kOutlines.size() ? kOutlines[index] : kOutlines[0];
}
