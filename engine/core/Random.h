#pragma once
// The global pseudo-random generator. Our own algorithm (PCG32), so a seed gives the same
// sequence on every platform and standard library.
//
//   engine::Random::Seed(42);
//   int i = engine::Random::Range(0, 7);        // 0..6, upper bound exclusive
//   float f = engine::Random::Range(0.5f, 1.5f); // inclusive
//   Vec3 p = engine::Random::InsideUnitSphere();

#include <cstdint>

#include "engine/core/Vector.h"

namespace engine {

class Pcg32 {
public:
    explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    // Uniform in [0, bound) without modulo bias.
    uint32_t Below(uint32_t bound);
    // Uniform in [0, 1].
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f); }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vec3 InsideUnitSphere();
    static Vec2 InsideUnitCircle();
    static Pcg32& generator();
};

}  // namespace engine
