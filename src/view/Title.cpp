#include "view/Title.h"

#include "view/BoardView.h"
#include "view/private/Tune.h"

namespace ttt3d {

namespace {

// The rectangle of the logo image: the whole logo and nothing else.
constexpr raster::Point logoCorner{65, 45};
constexpr raster::Point logoFarCorner{250, 133};

// Copies of the animation step 15 pixels up and to the right of one another.
constexpr raster::Point firstCopy{65, 65};
constexpr int copyStep = 15;
constexpr int animationPasses = 3;

constexpr int logoPause = 800;
constexpr int copiesPause = 700;
constexpr int welcomePause = 2500;

} // namespace

void drawLogo(machine::GraphicsScreen& graphics) {
    for (std::string_view commands : logoCommands) {
        graphics.drawCommands(commands);
    }
    for (const LogoFill& fill : logoFills) {
        graphics.paint(fill.x, fill.y, fill.colour, fill.colour);
    }
}

void showTitle(machine::Machine& machine, raster::Block& logo) {
    machine::GraphicsScreen& graphics = machine.graphics;
    machine::TextConsole& console = machine.console;

    playTune(machine);
    drawLogo(graphics);
    console.locate(22, 12, machine::CursorChange::hide);
    console.printText(" TIC - TAC - TOE", machine::LineEnd::newLine);
    drawBoard(graphics, 5, 37, BoardPaint::painted);
    graphics.getBlock(logoCorner.x, logoCorner.y, logoFarCorner.x, logoFarCorner.y, logo);
    machine.pause(logoPause);

    playTune(machine);
    graphics.putBlock(logoCorner.x, logoCorner.y, logo);

    // Three copies appear, then the upper two are put again and vanish; the lowest stays, so
    // every second pass removes it and the last pass leaves it standing. A queue that holds
    // less than two tunes makes each pass wait for the music.
    raster::Point at = firstCopy;
    for (int pass = 0; pass < animationPasses; ++pass) {
        for (int copy = 0; copy < 3; ++copy) {
            graphics.putBlock(at.x, at.y, logo);
            at.x += copyStep;
            at.y -= copyStep;
        }
        machine.pause(copiesPause);
        at.x -= copyStep;
        at.y += copyStep;
        playTune(machine);
        for (int copy = 0; copy < 2; ++copy) {
            graphics.putBlock(at.x, at.y, logo);
            at.x -= copyStep;
            at.y += copyStep;
        }
    }

    playTune(machine);
    console.clearScreen();
    console.locate(12, 7, machine::CursorChange::hide);
    console.printText("WELCOM TO 3V IVU-ZAV-AZE", machine::LineEnd::newLine);
    // The line end on row 24 scrolls rows 1..24 up one: the welcome stands on row 11 and the
    // credit on row 23 while the pause lasts.
    console.locate(24, 3, machine::CursorChange::hide);
    console.printText(creditLine, machine::LineEnd::newLine);
    machine.pause(welcomePause);
}

} // namespace ttt3d
