/*
 * Turns an RGBA image stored bottom row first into an RGB PNG with the top row first, and writes
 * it to a file. The PNG is encoded completely in memory through a callback before the file is
 * touched, so an encoding failure leaves an existing file alone. Each failure is logged and
 * returns false.
 */
#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
// Appends instead of assigning, because the encoder may deliver its output in several pieces.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool WritePng(const std::string& path, const Image& image) {
    // The exact size check keeps the row copies below within the buffer: a 2 by 3 image needs 24
    // bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("Screenshot: no pixels to write to '" + path + "'");
        return false;
    }
    // Top row first, alpha dropped: a screenshot is what the screen shows.
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    // Output row y comes from row height - 1 - y. In a 2 by 3 image, row 0 is read from byte 16.
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* src =
            &image.rgba[static_cast<size_t>(image.height - 1 - y) * image.width * 4];
        uint8_t* dst = &rgb[static_cast<size_t>(y) * image.width * 3];
        for (int x = 0; x < image.width; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    std::vector<uint8_t> png;
    // The last argument is the row stride in bytes, with no padding between rows.
    if (!stbi_write_png_to_func(Append, &png, image.width, image.height, 3, rgb.data(),
                                image.width * 3)) {
        Log::Error("Screenshot: could not encode '" + path + "' as PNG");
        return false;
    }
    std::string why;
    if (!WriteWholeFile(path, {reinterpret_cast<const char*>(png.data()), png.size()}, why)) {
        Log::Error("Screenshot: cannot write '" + path + "': " + why);
        return false;
    }
    return true;
}

}  // namespace engine
