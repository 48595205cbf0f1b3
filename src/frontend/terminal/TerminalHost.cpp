#include "frontend/terminal/private/TerminalHost.h"

#include "frontend/CursorShape.h"
#include "frontend/ProgramStart.h"
#include "frontend/WriteFailures.h"
#include "machine/Beeper.h"
#include "machine/ScreenImage.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace ttt3d::terminal {

namespace {

using frontend::forever;

constexpr int inputFd = STDIN_FILENO;
constexpr int outputFd = STDOUT_FILENO;
constexpr machine::Micros microsPerMilli = 1000;
// Waits are cut into pieces of at most this much (poll counts in int milliseconds).
constexpr machine::Micros longestWait = 10'000'000;
constexpr std::size_t readSize = 4096;

constexpr char bell[] = "\a";
constexpr char hideCursor[] = "\x1b[?25l";
constexpr char showCursor[] = "\x1b[?25h";
// The terminal is cleared to black around the screen, as the monitor's frame.
constexpr std::uint32_t surroundColour = 0x000000;
constexpr char deleteImages[] = "\x1b_Ga=d\x1b\\";
// On the terminal's last row at the end, in its own colours.
constexpr std::string_view endingHint = "press any key to close";

// A terminal that goes away under the game hangs it up: the run ends as SIGHUP ends it,
// whichever of the two the program sees first.
constexpr int terminalGoneStatus = machine::signalEndBase + SIGHUP;

void appendMove(int column, int row, std::string& out) {
    out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

} // namespace

TerminalHost::TerminalHost(const TerminalOptions& options, const frontend::HostClock& clock,
                           frontend::SoundDevice* speaker, TerminalMode& mode,
                           const TerminalTraits& traits, Repertoire repertoire,
                           frontend::StopSignals& signals, frontend::OutputFiles& outputs,
                           frontend::KeyBytes* keys)
    : frontend::OutputHost(outputs), clock_(clock), speaker_(speaker), mode_(mode),
      signals_(signals), fileKeys_(keys), traits_(traits),
      drawing_(chooseDrawing(options.graphics, traits)),
      colours_(coloursFor(std::getenv("TERM"), std::getenv("COLORTERM"))), repertoire_(repertoire),
      size_(terminalSize(outputFd, traits)), layout_(layoutScreen(size_, drawing_)) {}

void TerminalHost::attach(const machine::ScreenState& screen) {
    screen_ = &screen;
    frontend::OutputHost::attach(screen);
}

machine::Micros TerminalHost::now() const {
    return clock_.now();
}

void TerminalHost::waitUntil(machine::Micros deadline) {
    dirty_ = true;
    serveUntil(deadline, [this, deadline](machine::Micros t) { return t >= deadline && !dirty_; });
}

bool TerminalHost::fileKey(machine::Key& key) {
    if (fileKeys_ != nullptr && !frontend::nextKey(*fileKeys_, key)) {
        // The terminal's keys take over for good.
        fileKeys_ = nullptr;
    }
    return fileKeys_ != nullptr;
}

machine::Key TerminalHost::readKey() {
    dirty_ = true;
    // The screen is shown before a key from the file is fed, as if typed just now; a request
    // made meanwhile comes first and leaves the key where it is. A key of the terminal's that
    // waits (a paste) is taken at once: the frames follow at their own pace.
    serveUntil(
        0, [this](machine::Micros) { return !dirty_ || (fileKeys_ == nullptr && !keys_.empty()); });
    machine::Key key;
    if (!keys_.requestWaits() && !fileKey(key)) {
        serveUntil(forever, [this](machine::Micros) { return !keys_.empty(); });
        if (!keys_.requestWaits()) {
            key = keys_.pop();
        }
    }
    if (keys_.requestWaits()) {
        return {machine::KeyKind::request, 0};
    }
    keyRead(key);
    return key;
}

void TerminalHost::sound(machine::Micros start, machine::Micros length, int hertz) {
    frontend::OutputHost::sound(start, length, hertz);
    if (speaker_ != nullptr) {
        speaker_->sound(start, length, hertz);
        return;
    }
    // Without a speaker a beep rings the terminal's bell, and the music keeps its timing in
    // silence.
    if (hertz == machine::beepHertz && length == machine::beepLength) {
        send(bell);
    }
}

void TerminalHost::silence(machine::Micros from) {
    frontend::OutputHost::silence(from);
    if (speaker_ != nullptr) {
        speaker_->silence(from);
    }
}

void TerminalHost::programEnding(int status) {
    frontend::OutputHost::programEnding(status);
    // The last words stay on the screen until the player has read them, and the terminal's
    // last row says how to go on, as the window's title does.
    ending_ = true;
    shown_ = Shown::nothing;
    dirty_ = true;
    keys_.clearKeys();
    keys_.takeAnyKey();
    serveUntil(forever, [this](machine::Micros) { return !dirty_ && keys_.takeAnyKey(); });
}

int TerminalHost::startProgram(std::string_view fileName) {
    frontend::StartFailure failure = frontend::checkProgram(fileName);
    if (failure.error != 0 && failure.line.empty()) {
        return startFailed(failure);
    }
    completeOutputs();
    if (speaker_ != nullptr) {
        speaker_->close();
    }
    mode_.release();
    if (failure.error == 0) {
        signals_.beforeExec();
        failure = frontend::replaceProcess(fileName);
        signals_.afterFailedExec();
    }
    // Said on the terminal as the player had it, not over the game's screen.
    const int machineError = startFailed(failure);
    // The error trap will explain the failure: it needs the terminal back, drawn anew, and
    // the speaker, or else the bell.
    mode_.takeBack();
    std::string error;
    if (speaker_ != nullptr && !speaker_->open(error)) {
        speaker_ = nullptr;
    }
    shown_ = Shown::nothing;
    keys_.clearKeys();
    dirty_ = true;
    pacing_.allowAtOnce();
    return machineError;
}

// ---- Waits -------------------------------------------------------------------------------

template <class Done>
void TerminalHost::serveUntil(machine::Micros deadline, Done done) {
    for (;;) {
        readTerminal();
        endIfStopped();
        machine::Micros t = now();
        if (keys_.waiting() && t >= escapeSince_ + frontend::escapeSequenceWait) {
            keys_.expire();
        }
        drawIfDue(t);
        t = now();
        if (speaker_ != nullptr && t >= speaker_->idleStopAt()) {
            speaker_->stopIfIdle(t);
        }
        if (layout_.fits && (keys_.requestWaits() || done(t))) {
            return;
        }
        // Past the deadline only what done() waits for can end the wait: a frame or a key.
        machine::Micros wake = t + longestWait;
        if (layout_.fits && deadline > t) {
            wake = std::min(wake, deadline);
        }
        if (speaker_ != nullptr) {
            wake = std::min(wake, speaker_->idleStopAt());
        }
        if (dirty_) {
            wake = std::min(wake, std::max(t, pacing_.nextAllowed()));
        }
        if (keys_.waiting()) {
            wake = std::min(wake, escapeSince_ + frontend::escapeSequenceWait);
        }
        sleepUntil(wake, t);
    }
}

void TerminalHost::readTerminal() {
    for (;;) {
        pollfd ready{inputFd, POLLIN, 0};
        if (poll(&ready, 1, 0) <= 0 || (ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            return;
        }
        unsigned char bytes[readSize];
        const ssize_t got = read(inputFd, bytes, sizeof bytes);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (got <= 0) {
            endIfStopped();
            throw machine::ProgramEnd{terminalGoneStatus};
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (bytes[i] == frontend::quitKeyByte) {
                frontend::interruptRun();
            }
            keys_.take(bytes[i]);
        }
        escapeSince_ = now();
        if (got < static_cast<ssize_t>(readSize)) {
            return;
        }
    }
}

void TerminalHost::endIfStopped() const {
    if (const int signal = frontend::StopSignals::received(); signal != 0) {
        throw machine::ProgramEnd{machine::signalEndBase + signal};
    }
}

void TerminalHost::sleepUntil(machine::Micros wake, machine::Micros now) {
    const machine::Micros wait = wake - now;
    if (wait <= 0) {
        return;
    }
    pollfd waits[3] = {
        {inputFd, POLLIN, 0}, {mode_.resizeFd(), POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}};
    const int count = signals_.wakeFd() >= 0 ? 3 : 2;
    const int millis = static_cast<int>((wait + microsPerMilli - 1) / microsPerMilli);
    if (poll(waits, static_cast<nfds_t>(count), millis) > 0 && waits[1].revents != 0) {
        resized();
    }
}

void TerminalHost::resized() {
    mode_.drainResizes();
    size_ = terminalSize(outputFd, traits_);
    layout_ = layoutScreen(size_, drawing_);
    // Drawn anew at the next frame, at the frame rate however fast the resizes come.
    shown_ = Shown::nothing;
    dirty_ = true;
}

// ---- The picture -------------------------------------------------------------------------

void TerminalHost::drawIfDue(machine::Micros now) {
    if (dirty_ && pacing_.allows(now) && screen_ != nullptr) {
        draw();
        pacing_.presented(now);
    }
}

void TerminalHost::clear(std::string& out) {
    if (drawing_ == Drawing::kitty) {
        out += deleteImages;
    }
    out += "\x1b[0;";
    appendColour(surroundColour, Layer::background, colours_, out);
    out += "m\x1b[2J";
    shownCells_ = CellGrid{};
    shownPicture_ = machine::RgbImage{};
}

void TerminalHost::drawText(std::string& out) {
    if (shown_ != Shown::text) {
        clear(out);
        shown_ = Shown::text;
    }
    textScreenCells(*screen_, wantedCells_);
    drawCursor(layout_.textLeft, layout_.textTop);
    paintChanges(wantedCells_, shownCells_, colours_, layout_.textLeft, layout_.textTop, out);
}

void TerminalHost::drawGraphics(std::string& out) {
    if (shown_ != Shown::graphics) {
        clear(out);
        shown_ = Shown::graphics;
    }
    if (drawing_ == Drawing::symbols) {
        graphicsCells_.update(*screen_, layout_.gridCellColumns, layout_.gridCellRows, repertoire_,
                              graphicsGrid_);
        wantedCells_ = graphicsGrid_;
        drawCursor(layout_.pictureLeft, layout_.pictureTop);
        paintChanges(wantedCells_, shownCells_, colours_, layout_.pictureLeft, layout_.pictureTop,
                     out);
        return;
    }
    machine::renderScreen(*screen_, picture_);
    if (picture_.rgb == shownPicture_.rgb) {
        return;
    }
    const ImageLayout& picture = layout_.picture;
    if (drawing_ == Drawing::kitty) {
        out += deleteImages;
        appendMove(layout_.pictureLeft, layout_.pictureTop, out);
        pictures_.image(picture_, ImageProtocol::kitty, picture, out);
        mode_.imagesShown();
    } else {
        appendMove(layout_.pictureLeft, layout_.pictureTop, out);
        pictures_.image(picture_, ImageProtocol::sixel, picture, out);
    }
    shownPicture_ = picture_;
}

bool TerminalHost::cursorCell(int& terminalColumn, int& terminalRow) const {
    if (!layout_.fits || !frontend::cursorWanted(*screen_)) {
        return false;
    }
    const int columnCount = screen_->columns();
    const int column = std::clamp(screen_->cursorColumn, 1, columnCount);
    const int row = std::clamp(screen_->cursorRow, 1, machine::screenRows);
    if (screen_->mode == machine::ScreenMode::text) {
        terminalColumn = layout_.textLeft + column - 1;
        terminalRow = layout_.textTop + row - 1;
    } else if (drawing_ == Drawing::symbols) {
        graphicsCells_.cursorCell(column, row, terminalColumn, terminalRow);
        terminalColumn += layout_.pictureLeft;
        terminalRow += layout_.pictureTop;
    } else {
        pictureCell(layout_, column, row, terminalColumn, terminalRow);
    }
    return true;
}

bool TerminalHost::gameDrawsCursor() const {
    return screen_->mode == machine::ScreenMode::text || drawing_ == Drawing::symbols;
}

void TerminalHost::drawCursor(int left, int top) {
    int column = 0;
    int row = 0;
    if (!cursorCell(column, row)) {
        return;
    }
    column -= left;
    row -= top;
    if (column < 0 || row < 0 || column >= wantedCells_.columns || row >= wantedCells_.rows) {
        return;
    }
    // The window's cursor, the underline of its cell in the colour of what is written there,
    // blinking: the terminal's own would take the terminal's colours, which may not show on
    // the game's.
    Cell& cell = wantedCells_.at(column, row);
    if (cell.symbol == U' ') {
        cell.symbol = U'_';
    }
    cell.foreground = frontend::cursorColour(*screen_);
    cell.blink = Blink::blinking;
}

void TerminalHost::placeCursor(std::string& out) {
    std::string wanted = hideCursor;
    int terminalColumn = 0;
    int terminalRow = 0;
    if (cursorCell(terminalColumn, terminalRow)) {
        // Where the game draws the cursor, the terminal's stays hidden on it, for a screen
        // reader that follows the terminal's.
        wanted.clear();
        appendMove(terminalColumn, terminalRow, wanted);
        wanted += gameDrawsCursor() ? hideCursor : showCursor;
    }
    if (!out.empty()) {
        out.insert(0, hideCursor);
        out += wanted;
    } else if (wanted != shownCursor_) {
        out = wanted;
    }
    shownCursor_ = wanted;
}

void TerminalHost::draw() {
    dirty_ = false;
    std::string out;
    if (!layout_.fits) {
        if (shown_ != Shown::tooSmall) {
            clear(out);
            // The terminal's own colours for the front end's own words.
            out += "\x1b[0m\x1b[2J\x1b[1;1H";
            out += "ttt3d needs " + std::to_string(machine::textColumns) + " x " +
                   std::to_string(machine::screenRows) + " characters; this terminal has " +
                   std::to_string(size_.columns) + " x " + std::to_string(size_.rows);
            shown_ = Shown::tooSmall;
        }
    } else if (screen_->mode == machine::ScreenMode::text) {
        drawText(out);
    } else {
        drawGraphics(out);
    }
    if (ending_ && layout_.fits && !out.empty()) {
        appendEndingHint(out);
    }
    placeCursor(out);
    send(out);
}

void TerminalHost::appendEndingHint(std::string& out) const {
    const std::string_view hint = endingHint;
    const int column = std::max(1, (size_.columns - static_cast<int>(hint.size())) / 2 + 1);
    appendMove(column, size_.rows, out);
    out += "\x1b[0m";
    out += hint;
}

void TerminalHost::send(const std::string& bytes) {
    const int fd = mode_.outputFd();
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t wrote = write(fd, at, left);
        if (wrote > 0) {
            at += wrote;
            left -= static_cast<std::size_t>(wrote);
            continue;
        }
        endIfStopped();
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0 && errno == EAGAIN) {
            // A terminal that takes no more for now: a stop signal ends the wait for it.
            pollfd waits[2] = {{fd, POLLOUT, 0}, {signals_.wakeFd(), POLLIN, 0}};
            const int count = signals_.wakeFd() >= 0 ? 2 : 1;
            poll(waits, static_cast<nfds_t>(count), static_cast<int>(longestWait / microsPerMilli));
            continue;
        }
        if (wrote < 0 && errno == EIO) {
            throw machine::ProgramEnd{terminalGoneStatus};
        }
        outputFailed(std::string("cannot write to the terminal: ") + std::strerror(errno));
        throw machine::ProgramEnd{frontend::writeFailedStatus};
    }
}

} // namespace ttt3d::terminal
