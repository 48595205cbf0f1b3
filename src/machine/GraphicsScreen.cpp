/*
 * Puts argument checks and error reporting between the game and the raster routines, which draw on
 * the canvas in the shared ScreenState. The calls that take coordinates validate first and draw
 * afterwards, so an argument refused here leaves the canvas as it was. drawCommands and playMusic
 * instead hand the string on and turn a bad status into error 5. A refusal goes through
 * MachineErrors::raise, which never returns, so code after a check can rely on the values.
 */
#include "machine/GraphicsScreen.h"

namespace ttt3d::machine {

GraphicsScreen::GraphicsScreen(ScreenState& screen, Host& host, MachineErrors& errors,
                               MusicPlayer& music)
    : screen_(screen), host_(host), errors_(errors), music_(music) {}

void GraphicsScreen::checkColour(int colour) const {
    if (colour < 0 || colour > 3) {
        errors_.raise(illegalFunctionCall);
    }
}

void GraphicsScreen::checkPoint(int x, int y) const {
    if (x < -32768 || x > 32767 || y < -32768 || y > 32767) {
        errors_.raise(illegalFunctionCall);
    }
}

void GraphicsScreen::setGraphicsMode() {
    screen_.mode = ScreenMode::graphics;
    raster::clear(screen_.canvas);
    screen_.gridCharacters.fill(' ');
    screen_.cursorRow = 1;
    screen_.cursorColumn = 1;
    host_.lineEnded();
}

void GraphicsScreen::setBackgroundAndPalette(int background, int palette) {
    // keepSetting is -1, so -1 passes and -2 is refused. Both values are tested before either is
    // stored, so a bad palette cannot leave a new background behind.
    if (background > 15 || palette > 1 || background < keepSetting || palette < keepSetting) {
        errors_.raise(illegalFunctionCall);
    }
    if (background != keepSetting) {
        screen_.background = static_cast<std::uint8_t>(background);
    }
    if (palette != keepSetting) {
        screen_.palette = static_cast<std::uint8_t>(palette);
    }
}

void GraphicsScreen::drawLine(int x1, int y1, int x2, int y2, int colour) {
    checkColour(colour);
    checkPoint(x1, y1);
    checkPoint(x2, y2);
    raster::drawLine(screen_.canvas, {x1, y1}, {x2, y2}, colour);
}

void GraphicsScreen::drawLineTo(int x2, int y2, int colour) {
    // The pen passes through the same range check as a given start point.
    const raster::Point from = screen_.canvas.pen;
    drawLine(from.x, from.y, x2, y2, colour);
}

void GraphicsScreen::paint(int x, int y, int fill, int border) {
    // Replaced before the checks, because checkColour would refuse -1.
    if (border == keepSetting) {
        border = fill;
    }
    checkColour(fill);
    checkColour(border);
    checkPoint(x, y);
    raster::paint(screen_.canvas, {x, y}, fill, border);
}

void GraphicsScreen::drawEllipse(int x, int y, int radius, int colour, double aspect) {
    checkColour(colour);
    checkPoint(x, y);
    // The negated test also refuses a NaN aspect, for which both plain comparisons would be false.
    if (radius < 0 || radius > 32767 || !(aspect > 0.0) || aspect > 1000.0) {
        errors_.raise(illegalFunctionCall);
    }
    raster::drawEllipse(screen_.canvas, {x, y}, radius, colour, aspect);
}

void GraphicsScreen::getBlock(int x1, int y1, int x2, int y2, raster::Block& block) {
    // The saved rectangle must lie on the screen: there is nothing to save beyond it.
    if (!raster::onScreen(x1, y1) || !raster::onScreen(x2, y2)) {
        errors_.raise(illegalFunctionCall);
    }
    raster::getBlock(screen_.canvas, {x1, y1}, {x2, y2}, block);
}

void GraphicsScreen::putBlock(int x, int y, const raster::Block& block) {
    checkPoint(x, y);
    raster::putBlock(screen_.canvas, {x, y}, block);
}

void GraphicsScreen::drawCommands(std::string_view commands) {
    if (raster::drawCommands(screen_.canvas, commands) != raster::DrawStatus::done) {
        errors_.raise(illegalFunctionCall);
    }
}

void GraphicsScreen::playMusic(std::string_view music) {
    if (music_.play(music) != MusicStatus::queued) {
        errors_.raise(illegalFunctionCall);
    }
}

} // namespace ttt3d::machine
