#include "tools/atlas/GreyPng.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>

namespace {

// stb_image_write's hook for its deflate step; it frees the result with free().
unsigned char* Deflate(unsigned char* data, int length, int* outLength, int /*quality*/) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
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
    // stb_image_write picks a filter a row by its own guess; one filter for the whole image
    // often deflates smaller, so every choice is tried and the smallest file kept.
    std::vector<uint8_t> png, attempt;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    for (int filter = -1; filter <= 4; ++filter) {
        stbi_write_force_png_filter = filter;
        attempt.clear();
        if (stbi_write_png_to_func(append, &attempt, width, height, 1, pixels.data(), width) &&
            (png.empty() || attempt.size() < png.size())) {
            png.swap(attempt);
        }
    }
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
