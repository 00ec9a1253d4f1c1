/*
 * Turns a PNG's alpha into a distance field: decode the file, check its size, surround the
 * coverage with an empty margin, compute distances at the large size, then reduce them to atlas
 * size. A solid sprite skips all that and gets a constant field. A failed bake returns false with
 * a message naming the picture and leaves the output field untouched.
 */
#include "tools/atlas/SpriteBaker.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace atlas {

Coverage CoverageWithMargin(const uint8_t* rgba, int width, int height, int margin) {
    Coverage cov(width + 2 * margin, height + 2 * margin);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Four bytes a pixel, alpha last; size_t keeps the index of a large picture from
            // overflowing int.
            const uint8_t alpha = rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3];
            cov.at(x + margin, y + margin) = float(alpha) / 255.0f;
        }
    }
    return cov;
}

bool BakeSprite(const SpriteEntry& sprite, const std::filesystem::path& picture, int oversample,
                int padding, Field& out, std::string& error) {
    const std::string shown = picture.generic_string();
    std::ifstream in(picture, std::ios::binary);
    if (!in) {
        error = shown + ": cannot open the picture of sprite '" + sprite.name + "'";
        return false;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    int w = 0, h = 0, channels = 0;
    // Forces four channels whatever the file holds, to match the step in CoverageWithMargin; the
    // deleter frees the pixels on every return.
    std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4),
        stbi_image_free);
    if (!rgba) {
        error = shown + ": not a PNG picture (" + stbi_failure_reason() + ")";
        return false;
    }
    const int wantW = sprite.width * oversample, wantH = sprite.height * oversample;
    if (w != wantW || h != wantH) {
        error = shown + ": expected " + std::to_string(wantW) + "x" + std::to_string(wantH) +
                " pixels (sprite '" + sprite.name + "' at " + std::to_string(oversample) +
                " times its size), found " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    // The margin is oversampled too. A 112 texel side at 8 times with padding 10 becomes 896 + 2 *
    // 80 = 1056 pixels, then 132 texels.
    const Coverage big = CoverageWithMargin(rgba.get(), w, h, padding * oversample);
    out = Downsample(SignedDistance(big), oversample);
    return true;
}

Field SolidField(const SpriteEntry& sprite, int padding) {
    Field f{sprite.width + 2 * padding, sprite.height + 2 * padding, {}};
    // Positive means inside, and 1e6 dwarfs a spread such as 10.
    f.distances.assign(size_t(f.width) * size_t(f.height), 1e6f);
    return f;
}

}  // namespace atlas
