// Times a program's start as a player sees it on an X display: from the program's start to
// its first window mapped, and to the first pixel of that window on the screen that is not
// black; then, after a hold, the program's peak memory. The screen is read only when the X
// server reports the window drawn (the damage extension), so that the watching costs the
// server next to nothing while the program starts.
// Usage: first-picture HOLD_MS COMMAND [ARGUMENT...]; prints "MAPPED_US PICTURE_US PEAK_KB".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

namespace {

constexpr int usageStatus = 2;
constexpr int failedStatus = 1;
// How long the program has to show its first picture.
constexpr long long giveUpMicros = 20'000'000;
// Between two looks for the server's events: short beside the few milliseconds measured.
constexpr long pollNanos = 100'000;
constexpr std::uint32_t rgbMask = 0xffffff;
constexpr long long nanosPerMicro = 1000;
constexpr long long microsPerSecond = 1'000'000;
constexpr long millisPerSecond = 1000;
constexpr long nanosPerMilli = 1'000'000;

long long nowMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * microsPerSecond + now.tv_nsec / nanosPerMicro;
}

void sleepNanos(long nanos) {
    const timespec pause{0, nanos};
    nanosleep(&pause, nullptr);
}

int fail(const std::string& why) {
    std::fprintf(stderr, "first-picture: %s\n", why.c_str());
    return failedStatus;
}

// The program's peak resident set in kB, or -1 when /proc does not tell.
long peakKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(line.find_first_of("0123456789")));
        }
    }
    return -1;
}

// The screen's pixels under one window, taken through shared memory so that a look costs
// about a copy of them.
struct ScreenArea {
    Display* display = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    int x = 0;
    int y = 0;

    bool open(Display* d, Window window, std::string& error) {
        display = d;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) == 0) {
            error = "the mapped window went away";
            return false;
        }
        x = attributes.x;
        y = attributes.y;
        const int screen = DefaultScreen(display);
        image = XShmCreateImage(display, DefaultVisual(display, screen),
                                static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap,
                                nullptr, &segment, static_cast<unsigned>(attributes.width),
                                static_cast<unsigned>(attributes.height));
        if (image == nullptr || image->bits_per_pixel != 32) {
            error = "the display's pixels are not 32-bit";
            return false;
        }
        segment.shmid = shmget(IPC_PRIVATE,
                               static_cast<std::size_t>(image->bytes_per_line) *
                                   static_cast<std::size_t>(image->height),
                               IPC_CREAT | 0600);
        if (segment.shmid < 0) {
            error = std::string("no shared memory: ") + std::strerror(errno);
            return false;
        }
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        // Removed at once: it lasts while attached, and nothing is left behind on a failure.
        shmctl(segment.shmid, IPC_RMID, nullptr);
        if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
            error = std::string("no shared memory: ") + std::strerror(errno);
            return false;
        }
        segment.readOnly = False;
        if (XShmAttach(display, &segment) == 0) {
            error = "the display takes no shared memory";
            return false;
        }
        return true;
    }

    // True when a pixel of the area on the screen is not black.
    bool anyLit() {
        if (XShmGetImage(display, DefaultRootWindow(display), image, x, y, AllPlanes) == 0) {
            return false;
        }
        for (int row = 0; row < image->height; ++row) {
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(
                image->data + static_cast<std::ptrdiff_t>(row) * image->bytes_per_line);
            for (int column = 0; column < image->width; ++column) {
                if ((pixels[column] & rgbMask) != 0) {
                    return true;
                }
            }
        }
        return false;
    }
};

bool parseHold(std::string_view text, long& holdMs) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), holdMs);
    return error == std::errc{} && end == text.data() + text.size() && holdMs >= 0;
}

// The first top-level window the program maps, or None when it ends or the time is up.
Window firstMapped(Display* display, pid_t pid, long long started) {
    while (nowMicros() - started < giveUpMicros) {
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return event.xmap.window;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) != 0) {
            return None;
        }
        sleepNanos(pollNanos);
    }
    return None;
}

} // namespace

int main(int argc, char** argv) {
    long holdMs = 0;
    if (argc < 3 || !parseHold(argv[1], holdMs)) {
        std::fprintf(stderr, "usage: first-picture HOLD_MS COMMAND [ARGUMENT...]\n");
        return usageStatus;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return fail("cannot open the X display");
    }
    if (XShmQueryExtension(display) == 0) {
        return fail("the X display has no shared-memory extension");
    }
    int damageEvents = 0;
    int damageErrors = 0;
    if (XDamageQueryExtension(display, &damageEvents, &damageErrors) == 0) {
        return fail("the X display has no damage extension");
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const long long started = nowMicros();
    const pid_t pid = fork();
    if (pid < 0) {
        return fail(std::string("cannot start a process: ") + std::strerror(errno));
    }
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::fprintf(stderr, "first-picture: cannot run %s: %s\n", argv[2], std::strerror(errno));
        _exit(failedStatus);
    }
    const auto stopProgram = [pid] {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    };

    const Window window = firstMapped(display, pid, started);
    const long long mapped = nowMicros() - started;
    ScreenArea area;
    std::string error;
    if (window == None) {
        stopProgram();
        return fail("the program mapped no window");
    }
    if (!area.open(display, window, error)) {
        stopProgram();
        return fail(error);
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    // A picture drawn before the damage is watched is looked for at once.
    bool drawn = true;
    long long shown = -1;
    while (nowMicros() - started < giveUpMicros && waitpid(pid, nullptr, WNOHANG) == 0) {
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            drawn = drawn || event.type == damageEvents + XDamageNotify;
        }
        if (drawn) {
            XDamageSubtract(display, damage, None, None);
            drawn = false;
            if (area.anyLit()) {
                shown = nowMicros() - started;
                break;
            }
        }
        sleepNanos(pollNanos);
    }
    if (shown < 0) {
        stopProgram();
        return fail("the window showed no picture");
    }
    const timespec hold{holdMs / millisPerSecond, holdMs % millisPerSecond * nanosPerMilli};
    nanosleep(&hold, nullptr);
    const long peak = peakKb(pid);
    stopProgram();
    if (std::printf("%lld %lld %ld\n", mapped, shown, peak) < 0 || std::fflush(stdout) != 0) {
        return fail("cannot write the figures");
    }
    return 0;
}
