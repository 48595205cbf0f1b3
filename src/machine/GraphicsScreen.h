// The 320x200 four-colour screen and its tone generator, as the game uses them.
#pragma once

#include "machine/Host.h"
#include "machine/MachineErrors.h"
#include "machine/MusicPlayer.h"
#include "machine/ScreenState.h"
#include "machine/raster/Raster.h"

#include <string_view>

namespace ttt3d::machine {

// Passed for a setting that is to stay as it is.
inline constexpr int keepSetting = -1;

class GraphicsScreen {
public:
    GraphicsScreen(ScreenState& screen, Host& host, MachineErrors& errors, MusicPlayer& music);

    // This screen, colour on; switching to it clears it to 0 and puts the pen at the centre.
    void setGraphicsMode();
    // Background 0..15 and palette 0..1; keepSetting leaves one as it is. Error 5 otherwise.
    void setBackgroundAndPalette(int background, int palette);

    // Colours are 0..3 (error 5 otherwise). Coordinates may lie off the screen (clipped), but
    // within -32768..32767 (error 5 otherwise).
    void drawLine(int x1, int y1, int x2, int y2, int colour = 3);
    void drawLineTo(int x2, int y2, int colour = 3); // from the pen
    // border keepSetting means the fill colour.
    void paint(int x, int y, int fill, int border = keepSetting);
    void drawEllipse(int x, int y, int radius, int colour, double aspect);
    void getBlock(int x1, int y1, int x2, int y2, raster::Block& block);
    void putBlock(int x, int y, const raster::Block& block);
    // Turtle-graphics commands (see raster::drawCommands); a malformed string is error 5.
    void drawCommands(std::string_view commands);
    // Music string (see MusicPlayer::play); a malformed string is error 5.
    void playMusic(std::string_view music);

    raster::Point pen() const { return screen_.canvas.pen; }

private:
    void checkColour(int colour) const;
    void checkPoint(int x, int y) const;

    ScreenState& screen_;
    Host& host_;
    MachineErrors& errors_;
    MusicPlayer& music_;
};

} // namespace ttt3d::machine
