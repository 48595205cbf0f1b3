// The Host of the window front end: real time, the window's events and keys, the speaker.
#pragma once

#include "frontend/HostClock.h"
#include "frontend/RealTimeHost.h"
#include "frontend/keys/KeyBytes.h"
#include "frontend/picture/CursorBlink.h"
#include "frontend/picture/FramePacing.h"
#include "frontend/speaker/Speaker.h"
#include "frontend/system/StopSignals.h"
#include "frontend/window/WindowFrontEnd.h"
#include "frontend/window/private/Display.h"
#include "frontend/window/private/WindowInput.h"
#include "machine/Host.h"

#include <string_view>

namespace ttt3d::window {

class WindowHost final : public frontend::RealTimeHost {
public:
    // `keys` (may be null): keys fed to the inputs first. The display is open; the speaker is
    // opened once the first frame is shown, unless `options` mute it, and holds the tones asked
    // for until then (Speaker::holdUntilOpen); `options` say how to open them again.
    WindowHost(const WindowOptions& options, const frontend::HostClock& clock, Display& display,
               speaker::Speaker& speaker, frontend::StopSignals& signals,
               frontend::OutputFiles& outputs, frontend::KeyBytes* keys);

    void attach(const machine::ScreenState& screen) override;
    void waitUntil(machine::Micros deadline) override;
    void sound(machine::Micros start, machine::Micros length, int hertz) override;
    void silence(machine::Micros from) override;

    // The readout goes into the transcript, and stands in the window's title for a while
    // (readoutTitleTime), where a player sees it beside the picture.
    void readoutWritten(std::string_view lines) override;
    void inputBegins(machine::InputKind kind) override;
    void programEnding(int status) override;

private:
    frontend::KeyQueue& typedKeys() override { return input_.keys(); }
    frontend::RequestQueue& requests() override { return input_.requests(); }
    // The window is kept alive and drawn before a key from the file is fed, as if typed just
    // now.
    void serveBeforeKey() override;
    void serveUntilTyped() override;
    void keyGiven() override;
    // Closes window and sound before the program file takes over, and opens them again for
    // the error trap when it could not.
    void releaseForProgram() override;
    void takeBackAfterFailedStart() override;

    // Each wait serves the window (its events, the frames, the speaker's idle stop) until what
    // it names has come, or a request of the player waits; the window closed or a stop signal
    // ends the program.
    // Until the deadline.
    void waitForDeadline(machine::Micros deadline);
    // Until the deadline, and the screen as the machine left it is shown: every step of an
    // animation is seen, however short its wait.
    void waitForShownDeadline(machine::Micros deadline);
    // Until any key is pressed.
    void waitForAnyKey();
    template <class Done>
    void serveUntil(machine::Micros deadline, Done done);

    // How the last wait ended, which says whether the window library's events are to be taken.
    enum class Look { none, afterActivity, followUp };
    void takeEvents(Look look);
    void act(WindowAction action);
    void endIfClosedOrStopped() const;
    // Presents a frame when one is owed and the pacing allows it.
    void drawIfDue(machine::Micros now);
    bool frameOwed(machine::Micros now) const;
    machine::Micros wakeTime(machine::Micros now, machine::Micros deadline) const;
    Look sleepUntil(machine::Micros wake, machine::Micros now);

    void draw(machine::Micros now);
    // Opens the speaker, or says in one line why it stays silent.
    void openSpeaker();
    bool cursorLit(machine::Micros now) const;
    machine::Micros nextBlink(machine::Micros now) const;
    void saveScreen();

    const WindowOptions& options_;
    Display& display_;
    speaker::Speaker& speaker_;
    const machine::ScreenState* screen_ = nullptr;

    WindowInput input_;
    frontend::CursorBlink blink_;
    frontend::FramePacing pacing_;
    bool dirty_ = true;        // the machine ran since the last frame: the screen may differ
    bool speakerWaits_ = true; // for the first frame
    bool cursorShown_ = false;
    // The next look at the events though none came; set by each look.
    machine::Micros followUpAt_ = 0;
    // When the title that shows a readout gives way to the window's own; forever for none.
    machine::Micros readoutTitleEnds_ = frontend::forever;
};

} // namespace ttt3d::window
