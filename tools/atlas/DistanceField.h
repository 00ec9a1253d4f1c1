#pragma once
// Signed distance fields from coverage. A shape is rasterised large (coverage 0..1 a pixel, with
// anti-aliased edges), its field is computed at that size and then averaged down to atlas texels:
//
//   atlas::Coverage big = ...;                          // the shape at 8 times its atlas size
//   atlas::Field field = atlas::Downsample(atlas::SignedDistance(big), 8);
//   uint8_t texel = atlas::Encode(field.at(x, y), spread);

#include <cstddef>
#include <cstdint>
#include <vector>

namespace atlas {

// Row 0 is the top row.
struct Coverage {
    int width = 0, height = 0;
    std::vector<float> values;  // width * height, 0 outside .. 1 inside

    Coverage() = default;
    Coverage(int w, int h) : width(w), height(h), values(size_t(w) * size_t(h), 0.0f) {}
    float at(int x, int y) const { return values[size_t(y) * size_t(width) + size_t(x)]; }
    float& at(int x, int y) { return values[size_t(y) * size_t(width) + size_t(x)]; }
};

struct Field {
    int width = 0, height = 0;
    std::vector<float> distances;  // pixels to the outline, positive inside

    float at(int x, int y) const { return distances[size_t(y) * size_t(width) + size_t(x)]; }
};

// Distance from every pixel centre to the outline, where coverage crosses one half. The nearest
// edge pixel is found by an exact Euclidean transform; that pixel's own coverage then places the
// outline inside it (a half-covered pixel has it through its centre), so anti-aliased edges give
// sub-pixel distances. A shape without any edge gives +-`far` everywhere.
Field SignedDistance(const Coverage& coverage, float far = 1e6f);

// Averages `factor` x `factor` blocks and rescales the distances to the smaller pixels. The
// field's size must be a multiple of `factor`.
Field Downsample(const Field& field, int factor);

// 0.5 + distance / (2 * spread), clamped to 0..1, as a byte.
uint8_t Encode(float distance, float spread);

}  // namespace atlas
