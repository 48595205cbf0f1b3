/*
 * Opens libpng with the dynamic loader and fills the table of functions the PNG writer calls. The
 * first call of pngLibrary does the work; later calls return its remembered result, success or
 * failure.
 */
#include "media/png/private/PngLibrary.h"

#include <dlfcn.h>

namespace ttt3d::png {

namespace {

// The library of the version whose header the writer is compiled against.
static_assert(PNG_LIBPNG_VER_SONUM == 16, "the library's file name below names version 16");
constexpr const char* libraryFile = "libpng16.so.16";

// `Function` is deduced from the table's field, so the address takes the type that libpng's header
// declares.
template <class Function>
bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

bool load(PngLibrary& table) {
    void* library = dlopen(libraryFile, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    // Stops at the first name not found; pngLibrary then returns null, so no caller sees a
    // half-filled table. The library stays open because the table points into it.
    return resolve(library, "png_create_write_struct", table.createWriteStruct) &&
           resolve(library, "png_create_info_struct", table.createInfoStruct) &&
           resolve(library, "png_destroy_write_struct", table.destroyWriteStruct) &&
           resolve(library, "png_set_longjmp_fn", table.setLongjmpFn) &&
           resolve(library, "png_longjmp", table.longjmp) &&
           resolve(library, "png_init_io", table.initIo) &&
           resolve(library, "png_set_IHDR", table.setIhdr) &&
           resolve(library, "png_write_info", table.writeInfo) &&
           resolve(library, "png_write_row", table.writeRow) &&
           resolve(library, "png_write_end", table.writeEnd);
}

} // namespace

const PngLibrary* pngLibrary() {
    static PngLibrary table{};
    static const bool loaded = load(table);
    return loaded ? &table : nullptr;
}

} // namespace ttt3d::png
