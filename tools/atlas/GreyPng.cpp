#include "tools/atlas/GreyPng.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>

namespace {

// stb_image_write's hook for its deflate step; it frees the result with free(). The rows are
// stored, not deflated: see GreyPng.h.
unsigned char* Deflate(unsigned char* data, int length, int* outLength, int /*quality*/) {
    z_stream z{};
    if (deflateInit2(&z, Z_NO_COMPRESSION, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return nullptr;
    }
    const uLong bound = deflateBound(&z, uLong(length));
    auto* out = static_cast<unsigned char*>(std::malloc(bound));
    z.next_in = data;
    z.avail_in = uInt(length);
    z.next_out = out;
    z.avail_out = uInt(bound);
    const int result = out ? deflate(&z, Z_FINISH) : Z_MEM_ERROR;
    deflateEnd(&z);
    if (result != Z_STREAM_END) {
        std::free(out);
        return nullptr;
    }
    *outLength = int(z.total_out);
    return out;
}

}  // namespace

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STBIW_ZLIB_COMPRESS Deflate
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace atlas {

bool WriteGreyPng(const std::filesystem::path& file, const std::vector<uint8_t>& pixels, int width,
                  int height, std::string& error) {
    // Each row holds its differences from the texel to its left (PNG filter "Sub"): along a row
    // a distance field changes by small steady steps, which brotli packs best of all filters.
    std::vector<uint8_t> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_force_png_filter = 1;
    if (!stbi_write_png_to_func(append, &png, width, height, 1, pixels.data(), width)) png.clear();
    if (png.empty()) {
        error = file.generic_string() + ": the PNG could not be encoded";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) {
        error = file.generic_string() + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace atlas
