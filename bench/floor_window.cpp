// The floor the window's start is measured against: a bare SDL2 program that opens the
// game's 960x720 window, shows one 320x200 texture scaled to it and waits until it is closed.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int windowWidth = 960;
constexpr int windowHeight = 720;
constexpr int textureWidth = 320;
constexpr int textureHeight = 200;
constexpr int bytesPerPixel = 3;
// Blue, as a screen that is not black from its first pixel.
constexpr std::uint8_t pictureRgb[bytesPerPixel] = {0x00, 0x00, 0xaa};

int failed(const char* what) {
    std::fprintf(stderr, "floor-window: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}

} // namespace

int main() {
    SDL_SetMainReady();
    // The software renderer and a window surface of its own, as the game has for a window that
    // is not HiDPI: a GL driver without a GPU weighs some 90 MB more and makes the floor none.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return failed("cannot start SDL's video");
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          windowWidth, windowHeight, 0);
    if (window == nullptr) {
        return failed("cannot open the window");
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        return failed("cannot make a renderer");
    }
    SDL_Texture* texture = SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, textureWidth, textureHeight);
    if (texture == nullptr) {
        return failed("cannot make the texture");
    }
    static std::uint8_t pixels[textureWidth * textureHeight * bytesPerPixel];
    for (int at = 0; at < textureWidth * textureHeight * bytesPerPixel; ++at) {
        pixels[at] = pictureRgb[at % bytesPerPixel];
    }
    if (SDL_UpdateTexture(texture, nullptr, pixels, textureWidth * bytesPerPixel) != 0 ||
        SDL_RenderCopy(renderer, texture, nullptr, nullptr) != 0) {
        return failed("cannot draw the texture");
    }
    SDL_RenderPresent(renderer);
    SDL_Event event{};
    while (SDL_WaitEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            break;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
    }
    SDL_Quit();
    return 0;
}
