#pragma once
// 4x4 matrices, column-major (m[column * 4 + row]) as OpenGL expects them.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Rotation(Quat q);
    static Mat4 Scaling(Vec3 s);
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    // Right-handed view looking down -Z in view space; fovY in degrees; depth -1..1.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Vec3 MultiplyPoint(Vec3 p) const;       // with perspective divide
    Vec3 MultiplyPointAffine(Vec3 p) const;  // w assumed 1
    Vec3 MultiplyVector(Vec3 v) const;       // no translation
    Vec4 Multiply(Vec4 v) const;
    Mat4 Inverse() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace engine
