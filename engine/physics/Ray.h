#pragma once
// A ray and a ray-cast hit.

#include <string>

#include "engine/core/Vector.h"

namespace engine {

class Collider;
class Node;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Node* node = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

}  // namespace engine
