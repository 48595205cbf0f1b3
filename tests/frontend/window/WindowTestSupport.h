// What the window tests need around the window: a private X server, the window program in a
// child process, and an X client of their own that finds, photographs, types into and closes
// the window as a desktop and its user would.
#pragma once

#include "support/FileText.h"
#include "support/PngReader.h"
#include "support/TempFolder.h"
#include "support/WavReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

namespace ttt3d::windowtest {

// True when the test command gave the tests a display (it runs them under xvfb-run).
bool haveDisplay();
// True under CI=true, where a window test that cannot run fails: skipped, it would let a run
// that tested no window report success.
bool mustRunEverywhere();

// An Xvfb of the test's own, so that windows of tests running at the same time neither cover
// one another nor share the keyboard focus.
class PrivateDisplay {
public:
    PrivateDisplay() = default;
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    ~PrivateDisplay();
    bool start(std::string& error, int width = 1600, int height = 1200);
    // Ends the server now, as when the desktop session ends under the program.
    void stop();
    const std::string& name() const { return name_; }

private:
    pid_t server_ = -1;
    std::string name_;
};

// A process running `body` with DISPLAY set to `display` (unset when empty), standard error
// going to a file, and the exit status of `body`.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child(); // kills a child still running
    void start(const std::string& display, const std::string& errorFile,
               const std::function<int()>& body);
    pid_t pid() const { return pid_; }
    // Waits up to `timeoutMs` for the end; false if it is still running then. `status` is the
    // exit status, or 128 + the signal that killed it.
    bool wait(int timeoutMs, int& status);
    bool running();

private:
    pid_t pid_ = -1;
};

// A PulseAudio server of the test's own whose only sink, a null sink at the speaker's rate and
// format, runs in real time and can be recorded: what a player would hear. Needs no desktop
// session and works as root.
class SoundServer {
public:
    SoundServer() = default;
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;
    ~SoundServer(); // ends the recording and the server
    // `dir` holds the server's socket and files.
    bool start(const std::string& dir, std::string& error);
    // For a child about to start the program: its sound goes to this server.
    void useInChild() const;
    // Records the sink into `path` as raw samples of the speaker's format, silence included,
    // until stopRecording. Returns once the recording flows: the sink then starts a new
    // stream at once.
    bool record(const std::string& path, std::string& error);
    void stopRecording();

private:
    pid_t server_ = -1;
    pid_t recorder_ = -1;
    std::string dir_;
    // What a client sets PULSE_SERVER and PULSE_SINK to, as the server's script says.
    std::string address_;
    std::string sink_;
};

// Milliseconds on a steady clock.
double millisecondsNow();
using test::readFile;
// Waits until the file exists (and is not empty); false on timeout.
bool waitForFile(const std::string& path, int timeoutMs);
// Waits until the file reads as a whole PNG, which a dump being written does not yet.
bool readWholePng(const std::string& path, machine::RgbImage& image, int timeoutMs = 10000);

// What the sound device was sent (SDL's disk audio driver writes it raw) or a sound server
// recorded: the samples in the speaker's format.
test::WavData readDeviceRecording(const std::string& path);

// The window's picture at the native size: the pixel under each native pixel's centre of a
// picture filling the whole window.
machine::RgbImage nativePicture(const machine::RgbImage& shot, int nativeWidth, int nativeHeight);
// Compares the picture with tests/frontend/window/golden/NAME.png. A differing or missing
// golden fails the test and leaves the picture as NAME-ACTUAL.png in the build tree.
void expectMatchesGolden(const machine::RgbImage& picture, const std::string& name);

// A rectangle of window pixels, right and bottom excluded; empty when right <= left.
struct DrawnArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The desktop's side of the window.
class XClient {
public:
    XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;
    ~XClient();

    bool open(const std::string& display);
    // The mapped top-level window of the process (by its _NET_WM_PID), 0 if none appears in
    // time.
    unsigned long findWindow(pid_t pid, int timeoutMs);
    std::string title(unsigned long window);
    // Width and height of the window; false if it is gone.
    bool size(unsigned long window, int& width, int& height);
    // Resizes the window as a user dragging its edge would; false if it did not take the size.
    bool resize(unsigned long window, int width, int height);
    // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    void requestClose(unsigned long window);
    // Takes the window away as another program can: destroys it, or cuts its owner's
    // connection to the server (what xkill does).
    void destroy(unsigned long window);
    void killClient(unsigned long window);
    // Lets go of the display, before its server is stopped.
    void close();
    // The window's pixels as they are on the screen.
    bool capture(unsigned long window, machine::RgbImage& image);
    // Photographs the window until `shows` accepts the picture, for up to `timeoutMs`: a busy
    // machine presents the frame a test waits for late, and a picture taken too early is not
    // the program's fault. False if no photograph was accepted; `image` is the last one taken.
    bool captureUntil(unsigned long window, machine::RgbImage& image,
                      const std::function<bool(const machine::RgbImage&)>& shows,
                      int timeoutMs = 20000);
    // Counts the pictures put into the window from now on, one for each frame the program
    // presents (through the DAMAGE extension); false if the server has none.
    bool watchFrames(unsigned long window);
    // The frames presented since watchFrames, as far as their events have arrived.
    int framesPresented();
    // What those frames drew into, all together.
    DrawnArea drawnArea();
    // Keys through the XTEST extension into the window, after giving it the focus. Names are
    // X key names ("a", "Return", "BackSpace", "F12"); "ctrl+v" holds Control.
    bool type(unsigned long window, const std::string& keyName);
    // Puts `text` on the clipboard, presses Ctrl+V in the window and answers the window's
    // requests for the text for `milliseconds`.
    bool paste(unsigned long window, const std::string& text, int milliseconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A test with an X server, a folder and an X client of its own; skipped without a display.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDisplay()) {
            if (mustRunEverywhere()) {
                FAIL() << "no display under CI=true: the window tests run under xvfb-run";
            }
            GTEST_SKIP() << "no display: the window tests run under xvfb-run";
        }
        std::string error;
        ASSERT_TRUE(display.start(error)) << error;
        ASSERT_TRUE(x.open(display.name()));
    }

    // A short name: the sound server's socket inside it must fit a socket address.
    test::TempFolder dir{"window"};
    PrivateDisplay display;
    XClient x;
};

} // namespace ttt3d::windowtest
