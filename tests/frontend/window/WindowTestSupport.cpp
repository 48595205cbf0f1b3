/*
 * Starts the processes a window test needs and plays the desktop around the tested window. The X
 * server and the sound server are forked children that report through a pipe how they can be
 * reached, and the destructors end what still runs. An XClient connects to the private display by
 * its name and finds the window by the process id of the Child, using Xlib functions loaded when
 * it opens. X, the programs and their files work at their own pace, so waits here poll against a
 * deadline taken from millisecondsNow. Apart from close, the XClient calls need a successful open
 * first.
 */
#include "WindowTestSupport.h"

#include "frontend/speaker/Speaker.h"
#include "support/GoldenCheck.h"
#include "support/LineCount.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ttt3d::windowtest {

// An empty DISPLAY counts as no display, just like an unset one.
bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// The comparison is exact: CI=1 or CI=TRUE leaves window tests skippable.
bool mustRunEverywhere() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}

PrivateDisplay::~PrivateDisplay() {
    stop();
}

// Asks with SIGTERM, which lets Xvfb remove its lock and socket files, then reaps the process so
// that no zombie stays. Setting server_ to -1 makes a second call, such as the destructor's after
// an explicit stop, do nothing.
void PrivateDisplay::stop() {
    if (server_ > 0) {
        kill(server_, SIGTERM);
        int status = 0;
        waitpid(server_, &status, 0);
        server_ = -1;
    }
}

// Lets Xvfb choose a free display number itself and reads that number from a pipe, so tests
// running in parallel cannot pick the same one. On failure after the fork, server_ stays set and
// stop or the destructor ends the process.
bool PrivateDisplay::start(std::string& error, int width, int height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = "no pipe";
        return false;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = fork();
    if (server_ == 0) {
        close(pipeFds[0]);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 1);
        dup2(devNull, 2);
        // The write end of the pipe stays open across exec, and Xvfb gets its descriptor number as
        // text. With -displayfd it writes the display number and a newline there once it is ready
        // for clients.
        const std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails. Leaving with _exit keeps the forked copy from running the
        // test program's exit handlers.
        _exit(127);
    }
    // The parent must drop its copy of the write end: only then does read report the end of the
    // pipe when Xvfb dies early, instead of the loop waiting out the full ten seconds.
    close(pipeFds[1]);
    std::string number;
    pollfd readable{pipeFds[0], POLLIN, 0};
    const double giveUp = millisecondsNow() + 10000;
    // The newline marks the number as complete, since a read may deliver only part of it. Polling
    // in slices of 100 ms lets the deadline be checked while nothing arrives.
    while (number.find('\n') == std::string::npos && millisecondsNow() < giveUp) {
        if (poll(&readable, 1, 100) > 0) {
            char buffer[32];
            const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            number.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(pipeFds[0]);
    if (number.find('\n') == std::string::npos) {
        error = "Xvfb did not start";
        return false;
    }
    // Appended rather than built with operator+: GCC 12 at -O3 warns falsely (restrict) on
    // that concatenation.
    name_ = ':';
    // Takes the digits up to the newline: "99\n" gives the name ":99".
    name_.append(number, 0, number.find('\n'));
    return true;
}

// SIGKILL cannot be caught or ignored, so the blocking waitpid comes to an end even for a program
// that hangs. A child that wait has already reaped has pid_ at -1 and is left alone.
Child::~Child() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

void Child::start(const std::string& display, const std::string& errorFile,
                  const std::function<int()>& body) {
    // Output still buffered at the fork would exist in both processes and be written twice, so it
    // is flushed first.
    std::fflush(nullptr);
    pid_ = fork();
    // The parent returns at once; everything below runs in the child and never returns to the
    // test.
    if (pid_ != 0) {
        return;
    }
    if (display.empty()) {
        unsetenv("DISPLAY");
    } else {
        setenv("DISPLAY", display.c_str(), 1);
    }
    // Without this, a toolkit in the program could open its window on the Wayland desktop of
    // whoever runs the tests, where the X client would not find it.
    unsetenv("WAYLAND_DISPLAY");
    if (!errorFile.empty()) {
        const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 2);
            close(fd);
        }
    }
    const int status = body();
    // _exit flushes no stdio buffers, so this is done by hand. A normal exit would run the test
    // program's exit handlers and static destructors a second time, in the child. Only the low 8
    // bits of the status reach wait.
    std::fflush(nullptr);
    _exit(status);
}

// Polls with WNOHANG every millisecond and looks at least once, even with a timeout of 0. Success
// reaps the child and sets pid_ to -1, so the destructor no longer signals a process id that the
// system may have given to another process.
bool Child::wait(int timeoutMs, int& status) {
    const double giveUp = millisecondsNow() + timeoutMs;
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            // An exit status of 3 stays 3, while an end by SIGSEGV (11) gives 139 and one by
            // SIGKILL (9) gives 137.
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return true;
        }
        if (millisecondsNow() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Asks wait with no time allowed. If the child has just ended, this call reaps it and drops its
// exit status, so a test that needs the status should call wait instead.
bool Child::running() {
    int status = 0;
    // After the child is reaped pid_ is -1, which waitpid would take to mean any child process.
    if (pid_ <= 0) {
        return false;
    }
    return !wait(0, status);
}

namespace {

// Takes the pid by reference and resets it to -1, so that ending the same process again does
// nothing. The call blocks until the process has really gone.
void endProcess(pid_t& pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }
}

} // namespace

SoundServer::~SoundServer() {
    // The recorder is a client of the server, so it ends first.
    stopRecording();
    endProcess(server_);
}

// Runs the script with its standard output and standard error in one pipe, then takes the address
// and the sink from the lines it prints. Both must be present; otherwise the first line of the
// output becomes the error and the process is ended.
bool SoundServer::start(const std::string& dir, std::string& error) {
    // The set-up that the window's measurements share: once the server answers, the script
    // prints what a client needs as the lines PULSE_SERVER=... and PULSE_SINK=...; a server
    // that does not start is one line on its standard error.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = "no pipe";
        return false;
    }
    // Kept beyond the start because useInChild and record set HOME to this folder for the server's
    // clients.
    dir_ = dir;
    server_ = fork();
    if (server_ == 0) {
        close(pipeFds[0]);
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        const std::string script = TTT3D_TEST_DATA "/../scripts/lib/pulse-server.sh";
        const std::string rate = std::to_string(speaker::speakerSampleRate);
        execlp("bash", "bash", script.c_str(), dir.c_str(), rate.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy closed, the read below sees the end of the pipe when the script ends
    // without giving both lines.
    close(pipeFds[1]);
    std::string said;
    char buffer[256];
    ssize_t got = 0;
    // Two lines when the server answers; otherwise the script ends, and the reading with it.
    while (test::lineCount(said) < 2 && (got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first equals sign, so any later one stays in the value. A line without one
        // is all name with an empty value, and matches neither key unless it is exactly that key.
        const std::size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        if (name == "PULSE_SERVER") {
            address_ = value;
        } else if (name == "PULSE_SINK") {
            sink_ = value;
        }
    }
    if (address_.empty() || sink_.empty()) {
        error = said.empty() ? "pulse-server.sh did not run" : said.substr(0, said.find('\n'));
        endProcess(server_);
        return false;
    }
    return true;
}

// Changes the environment of the calling process, so it belongs in the body of a Child, before the
// program opens its audio device. HOME points into the server's folder because PulseAudio clients
// look there for their configuration and cookie.
void SoundServer::useInChild() const {
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    setenv("PULSE_SERVER", address_.c_str(), 1);
    setenv("PULSE_SINK", sink_.c_str(), 1);
    setenv("HOME", dir_.c_str(), 1);
    // A roomy buffer in the server: the tests judge the samples the program gives, which a
    // machine with every core busy would otherwise lose to late wake-ups of the server or
    // the sound thread.
    setenv("PULSE_LATENCY_MSEC", "150", 1);
}

// Forks parec with its standard output in the file and waits up to 20 seconds for the first bytes.
// There is one recorder_, so stopRecording belongs between two recordings. When the wait fails,
// the process remains until stopRecording or the destructor.
bool SoundServer::record(const std::string& path, std::string& error) {
    recorder_ = fork();
    if (recorder_ == 0) {
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(file, 1);
        dup2(devNull, 2);
        setenv("PULSE_SERVER", address_.c_str(), 1);
        setenv("HOME", dir_.c_str(), 1);
        // PulseAudio gives each sink a monitor source, named after the sink with this suffix, that
        // carries what the sink plays.
        const std::string monitor = sink_ + ".monitor";
        const std::string rate = "--rate=" + std::to_string(speaker::speakerSampleRate);
        // Raw signed 16-bit little-endian samples in one channel at the speaker's rate:
        // readDeviceRecording assumes this format, because the file has no header to tell it.
        // Change the two together.
        execlp("parec", "parec", "-d", monitor.c_str(), "--raw", "--format=s16le", rate.c_str(),
               "--channels=1", "--latency-msec=5", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Sound played before the recording flows would be lost, or heard late: a null sink that
    // nothing listened to renders 2 s at a time, and only once that block is over does it
    // take up the recorder's short latency and start new streams at once.
    const double giveUp = millisecondsNow() + 20000;
    struct stat info {};
    while (stat(path.c_str(), &info) != 0 || info.st_size == 0) {
        if (millisecondsNow() > giveUp) {
            error = "parec did not start recording";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void SoundServer::stopRecording() {
    endProcess(recorder_);
}

// Steady, so a change of the system's time cannot lengthen or shorten a deadline. Only differences
// between two values mean anything.
double millisecondsNow() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A file with something in it may still be growing; for a picture that must be complete,
// readWholePng tries the decoding itself.
bool waitForFile(const std::string& path, int timeoutMs) {
    const double giveUp = millisecondsNow() + timeoutMs;
    struct stat info {};
    while (stat(path.c_str(), &info) != 0 || info.st_size == 0) {
        if (millisecondsNow() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool readWholePng(const std::string& path, machine::RgbImage& image, int timeoutMs) {
    const double giveUp = millisecondsNow() + timeoutMs;
    // Decoding is the test for completeness: a file that is missing or half written fails to read
    // and is tried again until the deadline.
    while (!test::readPng(path, image)) {
        if (millisecondsNow() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Undoes the window's scaling by taking one pixel for each native pixel, without blending, so the
// colours stay exact for a comparison. The shot may be scaled by different factors across and
// down.
machine::RgbImage nativePicture(const machine::RgbImage& shot, int nativeWidth, int nativeHeight) {
    machine::RgbImage native;
    native.width = nativeWidth;
    native.height = nativeHeight;
    native.rgb.resize(static_cast<std::size_t>(nativeWidth) * nativeHeight * 3);
    for (int y = 0; y < nativeHeight; ++y) {
        for (int x = 0; x < nativeWidth; ++x) {
            // Adding 0.5 aims at the centre of the native pixel. With a shot 640 wide and a native
            // width of 320, x = 0 reads column 1 and x = 319 reads column 639, so the index stays
            // inside the shot.
            const int wx = static_cast<int>((x + 0.5) * shot.width / nativeWidth);
            const int wy = static_cast<int>((y + 0.5) * shot.height / nativeHeight);
            const std::size_t from = (static_cast<std::size_t>(wy) * shot.width + wx) * 3;
            const std::size_t to = (static_cast<std::size_t>(y) * nativeWidth + x) * 3;
            std::memcpy(&native.rgb[to], &shot.rgb[from], 3);
        }
    }
    return native;
}

void expectMatchesGolden(const machine::RgbImage& picture, const std::string& name) {
    // The kept images are sources; what a run shows belongs to the build.
    test::expectMatchesGolden(
        picture, {TTT3D_TEST_DATA "/frontend/window/golden", TTT3D_GOLDEN_ACTUAL}, name);
}

// Xlib is opened at run time: the tests link nothing of X, and a machine without it still
// runs the rest of them.
struct XClient::Impl {
    void* x11 = nullptr;
    void* xtst = nullptr;
    void* xdamage = nullptr;
    Display* display = nullptr;
    // The number the server gave to the first DAMAGE event, which is the notify event. It is known
    // only after watchFrames has asked for the extension.
    int damageEvent = 0;
    int frames = 0;
    // The smallest rectangle around everything drawn since watchFrames, and empty until the first
    // event.
    DrawnArea drawn;

    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    Window (*defaultRootWindow)(Display*) = nullptr;
    Status (*queryTree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    int (*free)(void*) = nullptr;
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                             unsigned long*, unsigned long*, unsigned char**) = nullptr;
    Status (*sendEvent)(Display*, Window, Bool, long, XEvent*) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    XImage* (*getImage)(Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long,
                        int) = nullptr;
    Status (*getWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    int (*setInputFocus)(Display*, Window, int, Time) = nullptr;
    KeyCode (*keysymToKeycode)(Display*, KeySym) = nullptr;
    KeySym (*stringToKeysym)(const char*) = nullptr;
    int (*setSelectionOwner)(Display*, Atom, Window, Time) = nullptr;
    Window (*createSimpleWindow)(Display*, Window, int, int, unsigned int, unsigned int,
                                 unsigned int, unsigned long, unsigned long) = nullptr;
    int (*destroyWindow)(Display*, Window) = nullptr;
    int (*pending)(Display*) = nullptr;
    int (*nextEvent)(Display*, XEvent*) = nullptr;
    int (*changeProperty)(Display*, Window, Atom, Atom, int, int, const unsigned char*,
                          int) = nullptr;
    int (*fakeKeyEvent)(Display*, unsigned int, Bool, unsigned long) = nullptr;
    int (*resizeWindow)(Display*, Window, unsigned int, unsigned int) = nullptr;
    int (*setErrorHandler)(int (*)(Display*, XErrorEvent*)) = nullptr;
    int (*killClient)(Display*, XID) = nullptr;
    Bool (*damageQueryExtension)(Display*, int*, int*) = nullptr;
    XID (*damageCreate)(Display*, Drawable, int) = nullptr;

    // Looks up one function by name and stores it in a pointer of its own type. The bytes are
    // copied because standard C++ does not guarantee a cast from an object pointer to a function
    // pointer. A missing symbol leaves the pointer null and returns false.
    template <typename Function>
    static bool load(void* library, const char* name, Function& function) {
        void* symbol = dlsym(library, name);
        std::memcpy(&function, &symbol, sizeof function);
        return symbol != nullptr;
    }

    // Needs both libraries and every listed function. DAMAGE is not among them: watchFrames loads
    // it by itself, so a machine without it can still run the tests that count no frames.
    bool loadAll() {
        x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (x11 == nullptr || xtst == nullptr) {
            return false;
        }
        bool ok = load(x11, "XOpenDisplay", openDisplay);
        // The lookup stands before "&& ok", so the remaining functions are still looked up after
        // one was missing.
        ok = load(x11, "XCloseDisplay", closeDisplay) && ok;
        ok = load(x11, "XKillClient", killClient) && ok;
        ok = load(x11, "XDefaultRootWindow", defaultRootWindow) && ok;
        ok = load(x11, "XQueryTree", queryTree) && ok;
        ok = load(x11, "XFree", free) && ok;
        ok = load(x11, "XInternAtom", internAtom) && ok;
        ok = load(x11, "XGetWindowProperty", getWindowProperty) && ok;
        ok = load(x11, "XSendEvent", sendEvent) && ok;
        ok = load(x11, "XFlush", flush) && ok;
        ok = load(x11, "XSync", sync) && ok;
        ok = load(x11, "XGetImage", getImage) && ok;
        ok = load(x11, "XGetWindowAttributes", getWindowAttributes) && ok;
        ok = load(x11, "XSetInputFocus", setInputFocus) && ok;
        ok = load(x11, "XKeysymToKeycode", keysymToKeycode) && ok;
        ok = load(x11, "XStringToKeysym", stringToKeysym) && ok;
        ok = load(x11, "XSetSelectionOwner", setSelectionOwner) && ok;
        ok = load(x11, "XCreateSimpleWindow", createSimpleWindow) && ok;
        ok = load(x11, "XDestroyWindow", destroyWindow) && ok;
        ok = load(x11, "XPending", pending) && ok;
        ok = load(x11, "XNextEvent", nextEvent) && ok;
        ok = load(x11, "XChangeProperty", changeProperty) && ok;
        ok = load(x11, "XSetErrorHandler", setErrorHandler) && ok;
        ok = load(x11, "XResizeWindow", resizeWindow) && ok;
        ok = load(xtst, "XTestFakeKeyEvent", fakeKeyEvent) && ok;
        return ok;
    }

    // Windows can vanish while they are looked at; that is no error here.
    static int ignoreErrors(Display*, XErrorEvent*) { return 0; }

    // Reads a window property as text: bytes as they are, or the first 32-bit number in decimal,
    // so that a process id of 4321 becomes "4321". A missing property, a vanished window or
    // another format gives an empty string.
    std::string property(Window window, const char* name) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::string value;
        // The length counts units of 32 bits, so at most 4096 bytes are fetched.
        if (getWindowProperty(display, window, internAtom(display, name, False), 0, 1024, False,
                              AnyPropertyType, &type, &format, &items, &after, &data) == Success &&
            data != nullptr) {
            if (format == 8) {
                value.assign(reinterpret_cast<char*>(data), items);
            } else if (format == 32 && items > 0) {
                // Xlib hands over format 32 as an array of unsigned long, even where a long has 64
                // bits; reading it as 32-bit integers would be wrong there.
                value = std::to_string(*reinterpret_cast<unsigned long*>(data));
            }
            free(data);
        }
        return value;
    }
};

// The constructor and destructor are defined here because unique_ptr needs the complete Impl to
// delete it.
XClient::XClient() : impl_(std::make_unique<Impl>()) {}

XClient::~XClient() {
    close();
}

// Must come before the server stops, since Xlib ends the whole process when it finds its
// connection broken. WindowFixture gets this order by declaring x after display, as members are
// destroyed in reverse. Closing twice, or without having opened, does nothing.
void XClient::close() {
    if (impl_->display != nullptr) {
        impl_->closeDisplay(impl_->display);
        impl_->display = nullptr;
    }
}

void XClient::destroy(unsigned long window) {
    Impl& x = *impl_;
    x.destroyWindow(x.display, window);
    // Requests are buffered in the client; the round trip makes sure the server has carried this
    // one out before the test goes on.
    x.sync(x.display, False);
}

void XClient::killClient(unsigned long window) {
    Impl& x = *impl_;
    // X takes any window here and closes the connection of the client that created it, not just
    // that window.
    x.killClient(x.display, window);
    x.sync(x.display, False);
}

bool XClient::open(const std::string& display) {
    if (!impl_->loadAll()) {
        return false;
    }
    // Xlib's default handler ends the process on any error, for instance a BadWindow for a window
    // that has just closed. With this one, the failing call reports through its return value. The
    // handler applies to the whole process, not to one connection.
    impl_->setErrorHandler(&Impl::ignoreErrors);
    impl_->display = impl_->openDisplay(display.c_str());
    return impl_->display != nullptr;
}

// Looks through the direct children of the root window, again every 5 ms, and stops at the first
// match. The first look happens even with a timeout of 0.
unsigned long XClient::findWindow(pid_t pid, int timeoutMs) {
    Impl& x = *impl_;
    const double giveUp = millisecondsNow() + timeoutMs;
    const std::string wanted = std::to_string(pid);
    do {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (x.queryTree(x.display, x.defaultRootWindow(x.display), &root, &parent, &children,
                        &count) != 0) {
            for (unsigned int i = 0; i < count && found == 0; ++i) {
                XWindowAttributes attributes{};
                if (x.property(children[i], "_NET_WM_PID") == wanted &&
                    x.getWindowAttributes(x.display, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable) {
                    found = children[i];
                }
            }
            // The list belongs to the caller of XQueryTree and has to be freed on each round.
            if (children != nullptr) {
                x.free(children);
            }
        }
        if (found != 0) {
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (millisecondsNow() < giveUp);
    return 0;
}

std::string XClient::title(unsigned long window) {
    return impl_->property(window, "_NET_WM_NAME");
}

bool XClient::size(unsigned long window, int& width, int& height) {
    XWindowAttributes attributes{};
    if (impl_->getWindowAttributes(impl_->display, window, &attributes) == 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool XClient::resize(unsigned long window, int width, int height) {
    impl_->resizeWindow(impl_->display, window, static_cast<unsigned>(width),
                        static_cast<unsigned>(height));
    // The resize request has no reply of its own, so the sync brings the server to it before the
    // size is read back and compared.
    impl_->sync(impl_->display, False);
    int shownWidth = 0;
    int shownHeight = 0;
    return size(window, shownWidth, shownHeight) && shownWidth == width && shownHeight == height;
}

bool XClient::watchFrames(unsigned long window) {
    Impl& x = *impl_;
    x.xdamage = dlopen("libXdamage.so.1", RTLD_NOW | RTLD_LOCAL);
    if (x.xdamage == nullptr ||
        !Impl::load(x.xdamage, "XDamageQueryExtension", x.damageQueryExtension) ||
        !Impl::load(x.xdamage, "XDamageCreate", x.damageCreate)) {
        return false;
    }
    int errorBase = 0;
    if (x.damageQueryExtension(x.display, &x.damageEvent, &errorBase) == 0) {
        return false;
    }
    // Raw rectangles: an event for every drawing into the window, none merged.
    constexpr int reportRawRectangles = 0;
    x.damageCreate(x.display, window, reportRawRectangles);
    // The round trip brings the server's first report into the queue, where the loop below can
    // remove it. Without it, that report could arrive later and count as a frame.
    x.sync(x.display, False);
    // The server reports the whole window as drawn when the watch begins: no frame of the
    // program's.
    while (x.pending(x.display) > 0) {
        XEvent event{};
        x.nextEvent(x.display, &event);
    }
    x.frames = 0;
    x.drawn = DrawnArea{};
    return true;
}

// Takes in the waiting events and returns the total since watchFrames, not the number since the
// last call. The sync fetches the events the server sent before its reply.
int XClient::framesPresented() {
    Impl& x = *impl_;
    x.sync(x.display, False);
    while (x.pending(x.display) > 0) {
        XEvent event{};
        x.nextEvent(x.display, &event);
        if (event.type == x.damageEvent) {
            ++x.frames;
            // The extension's event as its header lays it out; the tests build without it.
            struct DamageNotify {
                int type;
                unsigned long serial;
                Bool sendEvent;
                Display* display;
                Drawable drawable;
                XID damage;
                int level;
                Bool more;
                Time timestamp;
                XRectangle area;
                XRectangle geometry;
            };
            DamageNotify notify{};
            // XNextEvent fills the general XEvent, so the extension's event must fit inside it for
            // the copy to stay within bounds.
            static_assert(sizeof notify <= sizeof event);
            std::memcpy(&notify, &event, sizeof notify);
            DrawnArea& d = x.drawn;
            const int right = notify.area.x + notify.area.width;
            const int bottom = notify.area.y + notify.area.height;
            // The first rectangle is taken as it is, since joining it with the empty area would
            // pull in the corner at 0,0. After that the area grows: 10,10 to 30,15 joined with
            // 0,12 to 4,22 gives 0,10 to 30,22.
            if (d.right <= d.left) {
                d = DrawnArea{notify.area.x, notify.area.y, right, bottom};
            } else {
                d = DrawnArea{std::min(d.left, static_cast<int>(notify.area.x)),
                              std::min(d.top, static_cast<int>(notify.area.y)),
                              std::max(d.right, right), std::max(d.bottom, bottom)};
            }
        }
    }
    return x.frames;
}

DrawnArea XClient::drawnArea() {
    // Called for its effect: it takes in the waiting events, which bring the area up to date.
    framesPresented();
    return impl_->drawn;
}

// Only sends the request; whether and when the window closes is up to the program, so the test has
// to wait for the result.
void XClient::requestClose(unsigned long window) {
    Impl& x = *impl_;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x.internAtom(x.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(x.internAtom(x.display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask, X delivers the event to the client that created the window, whatever
    // events that client selected.
    x.sendEvent(x.display, window, False, NoEventMask, &event);
    x.flush(x.display);
}

bool XClient::capture(unsigned long window, machine::RgbImage& image) {
    Impl& x = *impl_;
    int width = 0;
    int height = 0;
    if (!size(window, width, height)) {
        return false;
    }
    x.sync(x.display, False);
    // X refuses this for a window that is not viewable or lies partly off the screen. The error
    // handler lets that pass and the result is null.
    XImage* shot = x.getImage(x.display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (shot == nullptr) {
        return false;
    }
    // Moves the mask down to its lowest set bit and the pixel by the same distance. For the pixel
    // 0x336699, the red mask 0xff0000 gives a shift of 16 and the value 0x33. An empty mask gives
    // 0.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<std::uint8_t>((pixel >> shift) & mask & 0xff);
    };
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x0 = 0; x0 < width; ++x0) {
            // XGetPixel, like XDestroyImage below, is a macro that calls through pointers in the
            // image itself, so neither has to be loaded or linked.
            const unsigned long pixel = XGetPixel(shot, x0, y);
            const std::size_t at = (static_cast<std::size_t>(y) * width + x0) * 3;
            image.rgb[at] = channel(pixel, shot->red_mask);
            image.rgb[at + 1] = channel(pixel, shot->green_mask);
            image.rgb[at + 2] = channel(pixel, shot->blue_mask);
        }
    }
    XDestroyImage(shot);
    return true;
}

bool XClient::captureUntil(unsigned long window, machine::RgbImage& image,
                           const std::function<bool(const machine::RgbImage&)>& shows,
                           int timeoutMs) {
    const double giveUp = millisecondsNow() + timeoutMs;
    for (;;) {
        // A photograph that cannot be taken is retried like one that is not accepted. `shows` may
        // therefore run many times and should depend only on the picture.
        if (capture(window, image) && shows(image)) {
            return true;
        }
        if (millisecondsNow() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool XClient::type(unsigned long window, const std::string& keyName) {
    Impl& x = *impl_;
    // XTEST imitates the keyboard, so its keys go to whichever window has the focus. The sync has
    // the focus request handled before the first key.
    x.setInputFocus(x.display, window, RevertToParent, CurrentTime);
    x.sync(x.display, False);
    std::vector<KeyCode> held;
    std::string rest = keyName;
    const std::string control = "ctrl+";
    // Matches only at the start of the name: "ctrl+v" holds Control_L and leaves "v" as the key.
    if (rest.rfind(control, 0) == 0) {
        held.push_back(x.keysymToKeycode(x.display, x.stringToKeysym("Control_L")));
        rest = rest.substr(control.size());
    }
    const KeySym symbol = x.stringToKeysym(rest.c_str());
    // An unknown name is turned down before anything is pressed, so no key stays held on the
    // server.
    if (symbol == NoSymbol) {
        return false;
    }
    const KeyCode code = x.keysymToKeycode(x.display, symbol);
    for (const KeyCode modifier : held) {
        x.fakeKeyEvent(x.display, modifier, True, 0);
    }
    x.fakeKeyEvent(x.display, code, True, 0);
    x.fakeKeyEvent(x.display, code, False, 0);
    // The modifiers are released after the key, as the program must see Control held while the key
    // goes down.
    for (const KeyCode modifier : held) {
        x.fakeKeyEvent(x.display, modifier, False, 0);
    }
    x.sync(x.display, False);
    return true;
}

// Under X the clipboard holds no data: its owner answers each request for it. This client
// therefore becomes the owner through a small window that is never shown, and must keep answering
// while the program pastes. True means that the keys were sent, not that the program took the
// text.
bool XClient::paste(unsigned long window, const std::string& text, int milliseconds) {
    Impl& x = *impl_;
    const Window owner =
        x.createSimpleWindow(x.display, x.defaultRootWindow(x.display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = x.internAtom(x.display, "CLIPBOARD", False);
    const Atom utf8 = x.internAtom(x.display, "UTF8_STRING", False);
    const Atom targets = x.internAtom(x.display, "TARGETS", False);
    x.setSelectionOwner(x.display, clipboard, owner, CurrentTime);
    // Ownership must be in place before Ctrl+V, or the program would ask the previous owner.
    x.sync(x.display, False);
    if (!type(window, "ctrl+v")) {
        return false;
    }
    const double until = millisecondsNow() + milliseconds;
    // Runs for the full time even after an answer, because a program may ask for the list of
    // formats first and for the text afterwards.
    while (millisecondsNow() < until) {
        while (x.pending(x.display) > 0) {
            XEvent event{};
            x.nextEvent(x.display, &event);
            if (event.type != SelectionRequest) {
                continue;
            }
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            // Naming the property tells the requestor where its data lies; it is changed to None
            // below to refuse a format.
            reply.xselection.property = request.property;
            if (request.target == targets) {
                // A list of atoms travels as format 32, for which Xlib expects an array of longs,
                // and Atom is one.
                const Atom offered[] = {utf8, XA_STRING, targets};
                x.changeProperty(x.display, request.requestor, request.property, XA_ATOM, 32,
                                 PropModeReplace, reinterpret_cast<const unsigned char*>(offered),
                                 3);
            } else if (request.target == utf8 || request.target == XA_STRING) {
                x.changeProperty(x.display, request.requestor, request.property, request.target, 8,
                                 PropModeReplace,
                                 reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()));
            } else {
                reply.xselection.property = None;
            }
            // Sent only after the property is written, because the requestor reads it as soon as
            // this notice arrives.
            x.sendEvent(x.display, request.requestor, False, NoEventMask, &reply);
            x.flush(x.display);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Destroying the owner window also gives up the clipboard, so the text is no longer on offer.
    x.destroyWindow(x.display, owner);
    x.sync(x.display, False);
    return true;
}

test::WavData readDeviceRecording(const std::string& path) {
    test::WavData data;
    data.sampleRate = speaker::speakerSampleRate;
    data.channels = 1;
    data.bits = 16;
    const std::string bytes = readFile(path);
    // Rounds down to whole samples: 5 bytes give 2 samples, and the odd byte of a recording cut
    // off in mid-sample is dropped. The bytes are copied in the machine's own order, which suits
    // s16le on a little-endian machine.
    data.samples.resize(bytes.size() / sizeof(std::int16_t));
    if (!data.samples.empty()) {
        std::memcpy(data.samples.data(), bytes.data(), data.samples.size() * sizeof(std::int16_t));
    }
    return data;
}

} // namespace ttt3d::windowtest
