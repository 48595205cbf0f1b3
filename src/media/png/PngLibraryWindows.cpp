#include "media/png/private/PngLibrary.h"

namespace ttt3d::png {

// The Windows program carries libpng and zlib inside itself: nothing is loaded.
const PngLibrary* pngLibrary() {
    static const PngLibrary table{
        &png_create_write_struct,
        &png_create_info_struct,
        &png_destroy_write_struct,
        &png_set_longjmp_fn,
        &png_longjmp,
        &png_init_io,
        &png_set_IHDR,
        &png_write_info,
        &png_write_row,
        &png_write_end,
    };
    return &table;
}

} // namespace ttt3d::png
