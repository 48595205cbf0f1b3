/*
 * Paints a screen state into an RGB picture and draws that picture, enlarged, into the window with
 * the letterbox around it. paintScreen and letterboxColour make the picture and the colour that
 * compose takes. compose then writes straight into the window's surface or, in the other drawing
 * mode, fills a streaming texture with a whole multiple of the picture and lets the renderer scale
 * it to its place. create has to come before compose, as it hands over the renderer and window
 * used there. Presenting the finished frame is left to the caller.
 */
#include "frontend/window/private/PictureComposer.h"

#include "frontend/picture/CursorShape.h"
#include "frontend/picture/SharpScaling.h"
#include "machine/ScreenImage.h"

#include <cstddef>
#include <cstring>

namespace ttt3d::window {

namespace {

// The picture's pixels: red, green, blue.
constexpr std::size_t rgbBytes = 3;

// Overwrites pixels without clipping: the box has to lie inside an image that is already rendered.
void drawCursor(const machine::ScreenState& screen, machine::RgbImage& image) {
    const frontend::PixelBox box = frontend::cursorBox(screen);
    const std::uint32_t colour = frontend::cursorColour(screen);
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
            image.rgb[at] = static_cast<std::uint8_t>(colour >> 16);
            image.rgb[at + 1] = static_cast<std::uint8_t>(colour >> 8);
            image.rgb[at + 2] = static_cast<std::uint8_t>(colour);
        }
    }
}

} // namespace

void paintScreen(const machine::ScreenState& screen, bool cursorLit, Monitor monitor,
                 machine::RgbImage& image) {
    machine::renderScreen(screen, image);
    if (cursorLit) {
        drawCursor(screen, image);
    }
    // Last, so that the cursor takes on the monitor's shade along with the rest of the picture.
    showOn(monitor, image);
}

// Only text mode shows a border colour; in other modes the letterbox is the monitor's black. The
// mask keeps the index within the low four bits: a border of 0x17 picks entry 7.
std::uint32_t letterboxColour(const machine::ScreenState& screen, Monitor monitor) {
    return shownOn(monitor, screen.mode == machine::ScreenMode::text
                                ? machine::adapterColours[screen.border & 15]
                                : 0);
}

// Makes no texture yet: its size depends on the layout, so prepareEnlarged creates it during
// compose. Releasing first drops a texture that belongs to the previous renderer.
bool PictureComposer::create(SDL_Renderer* renderer, SDL_Window* window, Drawing drawing) {
    release();
    renderer_ = renderer;
    window_ = window;
    drawing_ = drawing;
    return true;
}

// The texture is owned here, while the renderer and window are borrowed and merely forgotten. Call
// this before the renderer is destroyed, because SDL frees a renderer's textures with it and the
// pointer kept here would dangle.
void PictureComposer::release() {
    if (enlarged_ != nullptr) {
        SDL_DestroyTexture(enlarged_);
        enlarged_ = nullptr;
    }
    enlargedWidth_ = enlargedHeight_ = 0;
    renderer_ = nullptr;
    window_ = nullptr;
}

// Keeps the texture from frame to frame and replaces it only when the size changes. After a
// failure the pointer is null and the size zero, so the next frame tries again.
bool PictureComposer::prepareEnlarged(int width, int height) {
    if (enlarged_ != nullptr && enlargedWidth_ == width && enlargedHeight_ == height) {
        return true;
    }
    if (enlarged_ != nullptr) {
        SDL_DestroyTexture(enlarged_);
    }
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                  width, height);
    if (enlarged_ == nullptr) {
        enlargedWidth_ = enlargedHeight_ = 0;
        return false;
    }
    // The texture holds a whole multiple of the picture; the linear filter smooths only the step
    // from there to the target size.
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    enlargedWidth_ = width;
    enlargedHeight_ = height;
    return true;
}

// Needs the texture prepareEnlarged made for the same picture and factors. Each picture row is
// widened once and then copied down: with factors 2 and 3, picture row 1 starts at texture row 3,
// has each pixel written twice, and is copied to rows 4 and 5.
bool PictureComposer::enlarge(const machine::RgbImage& picture, int factorX, int factorY) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(enlarged_, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    auto* bytes = static_cast<std::uint8_t*>(pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(enlargedWidth_) * sizeof(std::uint32_t);
    for (int y = 0; y < picture.height; ++y) {
        // Rows are stepped by the pitch, which may be longer than the pixels of a row; the copies
        // below take just the pixels.
        std::uint8_t* first = bytes + static_cast<std::ptrdiff_t>(y) * factorY * pitch;
        auto* row = reinterpret_cast<std::uint32_t*>(first);
        const std::uint8_t* from =
            picture.rgb.data() + static_cast<std::size_t>(y) * picture.width * rgbBytes;
        for (int x = 0; x < picture.width; ++x, from += rgbBytes) {
            const std::uint32_t pixel =
                std::uint32_t{from[0]} << 16 | std::uint32_t{from[1]} << 8 | std::uint32_t{from[2]};
            for (int copy = 0; copy < factorX; ++copy) {
                *row++ = pixel;
            }
        }
        for (int copy = 1; copy < factorY; ++copy) {
            std::memcpy(first + static_cast<std::ptrdiff_t>(copy) * pitch, first, rowBytes);
        }
    }
    SDL_UnlockTexture(enlarged_);
    return true;
}

void PictureComposer::clear(std::uint32_t letterbox) {
    setColour(letterbox);
    SDL_RenderClear(renderer_);
}

void PictureComposer::setColour(std::uint32_t letterbox) {
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(letterbox >> 16),
                           static_cast<Uint8>(letterbox >> 8), static_cast<Uint8>(letterbox), 255);
}

// The bands above and below span the full width and the side ones only the target's height, so
// none overlap. A 640x400 target at 80,40 in an 800x480 output leaves 800x40 above and below and
// 80x400 at each side.
void PictureComposer::fillAround(const SDL_Rect& target, int outputWidth, int outputHeight,
                                 std::uint32_t letterbox) {
    const int below = target.y + target.h;
    const SDL_Rect bands[] = {
        {0, 0, outputWidth, target.y},
        {0, below, outputWidth, outputHeight - below},
        {0, target.y, target.x, target.h},
        {target.x + target.w, target.y, outputWidth - target.x - target.w, target.h},
    };
    setColour(letterbox);
    for (const SDL_Rect& band : bands) {
        if (band.w > 0 && band.h > 0) {
            SDL_RenderFillRect(renderer_, &band);
        }
    }
}

// Writes 32-bit pixels, so compose checks the surface's depth before calling this. The letterbox
// colour is mapped to the surface's own format, and the picture gets the same format through the
// channel shifts.
bool PictureComposer::composeIntoSurface(SDL_Surface* surface, const machine::RgbImage& picture,
                                         std::uint32_t letterbox) {
    const SDL_PixelFormat& format = *surface->format;
    const std::uint32_t around =
        SDL_MapRGB(&format, static_cast<Uint8>(letterbox >> 16), static_cast<Uint8>(letterbox >> 8),
                   static_cast<Uint8>(letterbox));
    if (picture.width == 0 || surface->w <= 0 || surface->h <= 0) {
        return SDL_FillRect(surface, nullptr, around) == 0;
    }
    const frontend::PictureLayout layout =
        frontend::layoutPicture(surface->w, surface->h, picture.width, picture.height);
    const int below = layout.y + layout.height;
    const SDL_Rect bands[] = {
        {0, 0, surface->w, layout.y},
        {0, below, surface->w, surface->h - below},
        {0, layout.y, layout.x, layout.height},
        {layout.x + layout.width, layout.y, surface->w - layout.x - layout.width, layout.height},
    };
    for (const SDL_Rect& band : bands) {
        if (band.w > 0 && band.h > 0 && SDL_FillRect(surface, &band, around) != 0) {
            return false;
        }
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return false;
    }
    const PixelShifts shifts{format.Rshift, format.Gshift, format.Bshift};
    sharp_.draw(picture, layout, shifts, static_cast<std::uint8_t*>(surface->pixels),
                surface->pitch);
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    return true;
}

// An empty picture gives a plain letterbox and counts as success. Once drawing has changed to the
// renderer it stays so until the next create.
bool PictureComposer::compose(const machine::RgbImage& picture, std::uint32_t letterbox) {
    if (drawing_ == Drawing::intoSurface) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface != nullptr && surface->format->BytesPerPixel == sizeof(std::uint32_t)) {
            return composeIntoSurface(surface, picture, letterbox);
        }
        // A surface of another depth: the renderer converts.
        drawing_ = Drawing::byRenderer;
    }
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    if (picture.width == 0 || outputWidth <= 0 || outputHeight <= 0) {
        clear(letterbox);
        return true;
    }
    const frontend::PictureLayout layout =
        frontend::layoutPicture(outputWidth, outputHeight, picture.width, picture.height);
    const SDL_Rect target{layout.x, layout.y, layout.width, layout.height};
    // The whole multiples are made here, in one pass over the picture, where the renderer
    // would convert and scale it pixel by pixel; only the rest is left to its filter. The
    // picture covers its place whole: only the letterbox around it is filled.
    if (!prepareEnlarged(picture.width * layout.factorX, picture.height * layout.factorY) ||
        !enlarge(picture, layout.factorX, layout.factorY)) {
        clear(letterbox);
        return false;
    }
    fillAround(target, outputWidth, outputHeight, letterbox);
    SDL_RenderCopy(renderer_, enlarged_, nullptr, &target);
    return true;
}

} // namespace ttt3d::window
