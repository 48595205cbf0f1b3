/*
 * Writes an RGB image as a PNG through the table of libpng functions. Both writePng forms check
 * the image and lead to the stream form, which encodes, flushes and closes. An error inside libpng
 * jumps back into encode, which frees the libpng structs and returns false.
 */
#include "media/png/PngFile.h"

#include "media/png/private/PngLibrary.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace ttt3d::png {

namespace {

// No screen the machine shows is larger; a larger image is a mistake of the caller.
constexpr png_uint_32 largestSide = 16384;

// libpng reports errors by longjmp back to the setjmp in encode, which holds only trivially
// destructible locals, so the jump skips no destructor.
void raiseError(png_structp png, png_const_charp /*message*/) {
    // libpng requires that its error handler does not return. The table is already loaded here, as
    // `png` was made through it.
    pngLibrary()->longjmp(png, 1);
}
void ignoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

bool validImage(const machine::RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        static_cast<png_uint_32>(image.width) > largestSide ||
        static_cast<png_uint_32>(image.height) > largestSide) {
        return false;
    }
    // The rows lie packed without padding: a 2 by 2 image needs exactly 2 * 2 * 3 = 12 bytes.
    // encode relies on this, as it reads its rows unchecked.
    return image.rgb.size() == static_cast<std::size_t>(image.width) * image.height * 3;
}

bool encode(std::FILE* file, const machine::RgbImage& image) {
    const PngLibrary* library = pngLibrary();
    if (library == nullptr) {
        return false;
    }
    png_structp png =
        library->createWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, raiseError, ignoreWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = library->createInfoStruct(png);
    if (info == nullptr) {
        library->destroyWriteStruct(&png, nullptr);
        return false;
    }
    // What png_jmpbuf does, through the table.
    if (setjmp(*library->setLongjmpFn(png, std::longjmp, sizeof(std::jmp_buf)))) {
        // Reached by the jump from raiseError. `png` and `info` were set before the setjmp and the
        // writing calls leave them unchanged, so both are still valid to free.
        library->destroyWriteStruct(&png, &info);
        return false;
    }
    library->initIo(png, file);
    library->setIhdr(png, info, static_cast<png_uint_32>(image.width),
                     static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    library->writeInfo(png, info);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y) {
        library->writeRow(png, image.rgb.data() + stride * y);
    }
    library->writeEnd(png, nullptr);
    library->destroyWriteStruct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& path, const machine::RgbImage& image) {
    // Checked before the open, which would empty a file already at `path`.
    if (!validImage(image)) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wbe");
    if (file == nullptr) {
        return false;
    }
    return writePng(file, image);
}

// Takes over `file`: it is closed on every return, even for a refused image.
bool writePng(std::FILE* file, const machine::RgbImage& image) {
    if (!validImage(image)) {
        std::fclose(file);
        return false;
    }
    const bool encoded = encode(file, image);
    // A full disk may show only here, after encode has succeeded. Separate statements make sure
    // the close runs whatever failed before it.
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return encoded && flushed && closed;
}

} // namespace ttt3d::png
