// The picture the window shows: the screen's image with its cursor, in the monitor's colours,
// and that image put into the window, enlarged sharply into its 4:3 place with the letterbox
// around it.
#pragma once

#include "frontend/window/Monitor.h"
#include "frontend/window/private/SharpPicture.h"
#include "machine/RgbImage.h"
#include "machine/ScreenState.h"

#include <SDL.h>

#include <cstdint>

namespace ttt3d::window {

// The screen's image as the monitor shows it, with the cursor when `cursorLit`.
void paintScreen(const machine::ScreenState& screen, bool cursorLit, Monitor monitor,
                 machine::RgbImage& image);
// 0xRRGGBB around the picture: the text screen's border, black around graphics.
std::uint32_t letterboxColour(const machine::ScreenState& screen, Monitor monitor);

class PictureComposer {
public:
    PictureComposer() = default;
    PictureComposer(const PictureComposer&) = delete;
    PictureComposer& operator=(const PictureComposer&) = delete;
    ~PictureComposer() { release(); }

    // How the picture reaches the window. byRenderer: enlarged by its whole multiples into a
    // texture that the renderer filters into place. intoSurface: enlarged and filtered here,
    // straight into the window's surface, for the software renderer, which shows that
    // surface as it is: no texture, and one pass where the renderer would take two.
    enum class Drawing { byRenderer, intoSurface };
    // Draws with `renderer` into `window`; true (a texture is made at the first compose).
    bool create(SDL_Renderer* renderer, SDL_Window* window, Drawing drawing);
    // Before the renderer goes.
    void release();
    // Draws `picture` (of width 0: the letterbox alone) into the renderer's whole output,
    // which the caller then presents. False (SDL_GetError says why) when the picture could
    // not be drawn: then the output holds the letterbox alone.
    bool compose(const machine::RgbImage& picture, std::uint32_t letterbox);

private:
    bool composeIntoSurface(SDL_Surface* surface, const machine::RgbImage& picture,
                            std::uint32_t letterbox);
    bool prepareEnlarged(int width, int height);
    // The picture into enlarged_, each pixel a block of factorX x factorY.
    bool enlarge(const machine::RgbImage& picture, int factorX, int factorY);
    void clear(std::uint32_t letterbox);
    void setColour(std::uint32_t letterbox);
    // The letterbox: the output outside `target`.
    void fillAround(const SDL_Rect& target, int outputWidth, int outputHeight,
                    std::uint32_t letterbox);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    Drawing drawing_ = Drawing::byRenderer;
    SharpPicture sharp_;
    SDL_Texture* enlarged_ = nullptr; // whole multiples of the picture's size, filtered on
    int enlargedWidth_ = 0;
    int enlargedHeight_ = 0;
};

} // namespace ttt3d::window
