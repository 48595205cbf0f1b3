#include "frontend/window/private/PictureComposer.h"

#include "frontend/CursorShape.h"
#include "frontend/SharpScaling.h"
#include "machine/ScreenImage.h"

namespace ttt3d::window {

namespace {

constexpr int widestImage = machine::textColumns * machine::cellSize;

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
    showOn(monitor, image);
}

std::uint32_t letterboxColour(const machine::ScreenState& screen, Monitor monitor) {
    return shownOn(monitor, screen.mode == machine::ScreenMode::text
                                ? machine::adapterColours[screen.border & 15]
                                : 0);
}

SDL_Texture* PictureComposer::nativeTexture(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture != nullptr) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

bool PictureComposer::create(SDL_Renderer* renderer) {
    release();
    renderer_ = renderer;
    text_ = nativeTexture(widestImage, machine::imageHeight);
    graphics_ = nativeTexture(raster::screenWidth, machine::imageHeight);
    if (text_ == nullptr || graphics_ == nullptr) {
        release();
        return false;
    }
    return true;
}

void PictureComposer::release() {
    for (SDL_Texture** texture : {&enlarged_, &text_, &graphics_}) {
        if (*texture != nullptr) {
            SDL_DestroyTexture(*texture);
            *texture = nullptr;
        }
    }
    enlargedWidth_ = enlargedHeight_ = 0;
    renderer_ = nullptr;
}

bool PictureComposer::prepareEnlarged(int width, int height) {
    if (enlarged_ != nullptr && enlargedWidth_ == width && enlargedHeight_ == height) {
        return true;
    }
    if (enlarged_ != nullptr) {
        SDL_DestroyTexture(enlarged_);
    }
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                  width, height);
    if (enlarged_ == nullptr) {
        enlargedWidth_ = enlargedHeight_ = 0;
        return false;
    }
    SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    enlargedWidth_ = width;
    enlargedHeight_ = height;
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

void PictureComposer::compose(const machine::RgbImage& picture, std::uint32_t letterbox) {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    if (picture.width == 0 || outputWidth <= 0 || outputHeight <= 0) {
        clear(letterbox);
        return;
    }
    SDL_Texture* native = picture.width == widestImage ? text_ : graphics_;
    SDL_UpdateTexture(native, nullptr, picture.rgb.data(), picture.width * 3);
    const frontend::PictureLayout layout =
        frontend::layoutPicture(outputWidth, outputHeight, picture.width, picture.height);
    const SDL_Rect target{layout.x, layout.y, layout.width, layout.height};
    // The picture covers its place whole: only the letterbox around it is filled, which
    // spares the first frame a clear of the whole window.
    if (prepareEnlarged(picture.width * layout.factorX, picture.height * layout.factorY) &&
        SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
        SDL_RenderCopy(renderer_, native, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        fillAround(target, outputWidth, outputHeight, letterbox);
        SDL_RenderCopy(renderer_, enlarged_, nullptr, &target);
    } else {
        // Without render targets the picture is still right, only less crisp.
        fillAround(target, outputWidth, outputHeight, letterbox);
        SDL_RenderCopy(renderer_, native, nullptr, &target);
    }
}

} // namespace ttt3d::window
