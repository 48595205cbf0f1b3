#include "frontend/terminal/private/Pictures.h"

#include <chafa.h>

#include <algorithm>
#include <cstdint>

namespace ttt3d::terminal {

namespace {

constexpr int bytesPerPixel = 3;

// A terminal description that has the sequences of both image protocols: libchafa writes
// an image only with the sequences the description holds.
ChafaTermInfo* imageTermInfo(ChafaTermDb* db) {
    // An empty environment keeps the user's own terminal variables out of the detection.
    gchar* environment[] = {nullptr};
    ChafaTermInfo* info = chafa_term_db_detect(db, environment);
    ChafaTermInfo* fallback = chafa_term_db_get_fallback_info(db);
    // Adds only the sequences that `info` lacks, copied from the fallback, which can then be
    // released.
    chafa_term_info_supplement(info, fallback);
    chafa_term_info_unref(fallback);
    return info;
}

ChafaCanvasConfig* newConfig(ChafaPixelMode mode, int columns, int rows, int cellWidth,
                             int cellHeight) {
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_pixel_mode(config, mode);
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_cell_geometry(config, cellWidth, cellHeight);
    chafa_canvas_config_set_geometry(config, columns, rows);
    return config;
}

// Draws the pixels on a canvas made from the configuration, which it takes.
ChafaCanvas* drawn(ChafaCanvasConfig* config, const machine::RgbImage& image) {
    ChafaCanvas* canvas = chafa_canvas_new(config);
    // The canvas keeps what it needs of the configuration, so callers must finish all settings
    // before they call this.
    chafa_canvas_config_unref(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, image.rgb.data(), image.width,
                                 image.height, image.width * bytesPerPixel);
    return canvas;
}

} // namespace

struct Pictures::Chafa {
    ChafaTermDb* db = chafa_term_db_get_default();
    ChafaTermInfo* info = imageTermInfo(db);

    Chafa() = default;
    ~Chafa() {
        chafa_term_info_unref(info);
        chafa_term_db_unref(db);
    }
    Chafa(const Chafa&) = delete;
    Chafa& operator=(const Chafa&) = delete;
};

Pictures::Pictures() : chafa_(new Chafa) {
    // One thread: a picture of 320x200 at a few times its size is too little work to share
    // out, and a pool of one thread a core costs more to start and wake than the work.
    chafa_set_n_threads(1);
}

Pictures::~Pictures() {
    delete chafa_;
}

void scaleImage(const machine::RgbImage& native, int scale, int padTo, machine::RgbImage& scaled) {
    scale = std::clamp(scale, 1, largestImageScale);
    const int height = native.height * scale;
    scaled.width = native.width * scale;
    scaled.height = (height + padTo - 1) / padTo * padTo;
    const std::size_t scaledRow = static_cast<std::size_t>(scaled.width) * bytesPerPixel;
    const std::size_t nativeRow = static_cast<std::size_t>(native.width) * bytesPerPixel;
    scaled.rgb.assign(scaledRow * static_cast<std::size_t>(scaled.height), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from =
            native.rgb.data() + static_cast<std::size_t>(y / scale) * nativeRow;
        std::uint8_t* to = scaled.rgb.data() + static_cast<std::size_t>(y) * scaledRow;
        for (int x = 0; x < scaled.width; ++x) {
            const std::uint8_t* pixel = from + (x / scale) * bytesPerPixel;
            to[x * bytesPerPixel] = pixel[0];
            to[x * bytesPerPixel + 1] = pixel[1];
            to[x * bytesPerPixel + 2] = pixel[2];
        }
    }
}

void Pictures::image(const machine::RgbImage& native, ImageProtocol protocol,
                     const ImageLayout& layout, std::string& out) {
    if (protocol == ImageProtocol::sixel) {
        appendSixel(native, layout.scale, out);
        return;
    }
    scaleImage(native, layout.scale, 1, scaled_);
    ChafaCanvasConfig* config =
        newConfig(CHAFA_PIXEL_MODE_KITTY, layout.columns, layout.rows,
                  scaled_.width / layout.columns, scaled_.height / layout.rows);
    ChafaCanvas* canvas = drawn(config, scaled_);
    GString* text = chafa_canvas_print(canvas, chafa_->info);
    out.append(text->str, text->len);
    g_string_free(text, TRUE);
    chafa_canvas_unref(canvas);
}

} // namespace ttt3d::terminal
