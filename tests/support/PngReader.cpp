#include "support/PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <utility>

namespace ttt3d::test {

namespace {

// Larger images than this come only from damaged headers; refusing them keeps a bad file
// from asking for gigabytes.
constexpr png_uint_32 largestSide = 16384;
constexpr std::size_t largestPixelCount = std::size_t{1} << 25;

// libpng reports errors by longjmp back to the setjmp in decode, which holds only trivially
// destructible locals, so the jump skips no destructor.
void raiseError(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Everything that depends on the header is set up before the pixel buffer is sized, so the
// buffer is resized only once and only for a plausible image.
bool decode(std::FILE* file, machine::RgbImage& image) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, raiseError, ignoreWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_user_limits(png, largestSide, largestSide);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (static_cast<std::size_t>(width) * height > largestPixelCount) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        if (bitDepth < 8) {
            png_set_expand_gray_1_2_4_to_8(png);
        }
        png_set_gray_to_rgb(png);
    }
    if (bitDepth == 16) {
        png_set_strip_16(png);
    }
    // A transparency chunk would otherwise be expanded into an alpha channel by the palette
    // conversion; dropping every alpha keeps three bytes a pixel.
    png_set_strip_alpha(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    if (png_get_rowbytes(png, info) != stride) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.assign(stride * height, 0);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, image.rgb.data() + stride * y, nullptr);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

bool readPng(const std::string& path, machine::RgbImage& image) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    machine::RgbImage decoded;
    const bool ok = decode(file, decoded);
    std::fclose(file);
    if (ok) {
        image = std::move(decoded);
    }
    return ok;
}

} // namespace ttt3d::test
