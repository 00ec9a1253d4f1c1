#pragma once
// Unit quaternions for rotations, with Euler-angle helpers in degrees (applied Z, then X, then Y:
// roll, pitch, yaw, so a Y angle is always a turn about the world's up axis).

#include "engine/core/Vector.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(Vec3 degrees);
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);

    Vec3 EulerAngles() const;  // degrees, each in [0, 360)
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    constexpr bool operator==(const Quat&) const = default;
};

Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
float Dot(Quat a, Quat b);
float Angle(Quat a, Quat b);  // degrees between two rotations

}  // namespace engine
