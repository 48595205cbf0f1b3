// The functions of libpng that the PNG writer calls, reached through a table so that the
// library is loaded only by the first picture written: a run that writes none maps neither
// libpng nor zlib.
#pragma once

#include <png.h>

namespace ttt3d::png {

struct PngLibrary {
    decltype(&png_create_write_struct) createWriteStruct;
    decltype(&png_create_info_struct) createInfoStruct;
    decltype(&png_destroy_write_struct) destroyWriteStruct;
    decltype(&png_set_longjmp_fn) setLongjmpFn;
    decltype(&png_longjmp) longjmp;
    decltype(&png_init_io) initIo;
    decltype(&png_set_IHDR) setIhdr;
    decltype(&png_write_info) writeInfo;
    decltype(&png_write_row) writeRow;
    decltype(&png_write_end) writeEnd;
};

// The table, every entry set; null when the library cannot be had, every time after the
// first such failure. Loaded once and kept until the process ends. Not for use from two
// threads at once.
const PngLibrary* pngLibrary();

} // namespace ttt3d::png
