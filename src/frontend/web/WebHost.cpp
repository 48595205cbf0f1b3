#include "frontend/web/WebHost.h"

#include "frontend/web/private/Page.h"
#include "machine/MachineErrors.h"
#include "machine/ScreenImage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace ttt3d::web {

namespace {

constexpr machine::Micros forever = INT64_MAX / 2;
// At most 60 frames a second, as in the window.
constexpr machine::Micros frameInterval = 16'667;
constexpr double microsPerMilli = 1000.0;
constexpr std::size_t widestImageBytes =
    std::size_t{machine::textColumns} * machine::cellSize * machine::imageHeight * 3;

machine::Key pageKey(int code) {
    if (code == pageEnterKey) {
        return {machine::KeyKind::enter, 0};
    }
    if (code == pageBackspaceKey) {
        return {machine::KeyKind::backspace, 0};
    }
    return {machine::KeyKind::character, static_cast<char>(code)};
}

std::uint32_t cursorColour(const machine::ScreenState& screen, int column, int row) {
    if (screen.mode == machine::ScreenMode::text) {
        return machine::adapterColours
            [screen.textCells[row * machine::textColumns + column].foreground & 15];
    }
    return machine::adapterColours[machine::shownColour(screen, 3)];
}

} // namespace

WebHost::WebHost(frontend::OutputFiles& outputs, frontend::KeyBytes* demoKeys)
    : frontend::OutputHost(outputs), demoKeys_(demoKeys), origin_(page_now()) {
    // The pictures are drawn every frame; their room is made once.
    image_.rgb.reserve(widestImageBytes);
    shown_.rgb.reserve(widestImageBytes);
    page_run_begins();
}

void WebHost::attach(const machine::ScreenState& screen) {
    screen_ = &screen;
    frontend::OutputHost::attach(screen);
}

machine::Micros WebHost::now() const {
    return static_cast<machine::Micros>(std::floor((page_now() - origin_) * microsPerMilli));
}

double WebHost::pageTime(machine::Micros time) const {
    return origin_ + static_cast<double>(time) / microsPerMilli;
}

void WebHost::waitUntil(machine::Micros deadline) {
    dirty_ = true;
    serve(deadline, Until::deadline);
}

machine::Key WebHost::readKey() {
    dirty_ = true;
    machine::Key key;
    if (page_request_waiting() != 0) {
        return {machine::KeyKind::request, 0};
    }
    if (demoKeys_ != nullptr) {
        if (frontend::nextKey(*demoKeys_, key)) {
            serve(0, Until::deadline);
            restartBlink_ = true;
            return key;
        }
        // The keyboard takes over for good.
        demoKeys_ = nullptr;
    }
    serve(forever, Until::key);
    if (pendingKey_ < 0) {
        return {machine::KeyKind::request, 0};
    }
    key = pageKey(std::exchange(pendingKey_, -1));
    restartBlink_ = true;
    return key;
}

machine::Request WebHost::takeRequest() {
    switch (page_take_request()) {
    case pageSkipAhead:
        return machine::Request::skipAhead;
    case pageQuit:
        return machine::Request::quit;
    default:
        return machine::Request::none;
    }
}

void WebHost::sound(machine::Micros start, machine::Micros length, int hertz) {
    frontend::OutputHost::sound(start, length, hertz);
    page_sound(pageTime(start), static_cast<double>(length) / microsPerMilli, hertz);
}

void WebHost::silence(machine::Micros from) {
    frontend::OutputHost::silence(from);
    page_silence(pageTime(from));
}

int WebHost::startProgram(std::string_view /*fileName*/) {
    return machine::fileNotFound;
}

void WebHost::lineEnded() {
    frontend::OutputHost::lineEnded();
    // A screen reader hears each line as soon as it is over.
    std::fflush(stdout);
}

void WebHost::inputBegins() {
    frontend::OutputHost::inputBegins();
    page_dump_moment();
    restartBlink_ = true;
}

void WebHost::pauseBegins() {
    frontend::OutputHost::pauseBegins();
    page_dump_moment();
}

void WebHost::programEnding(int status) {
    frontend::OutputHost::programEnding(status);
    page_dump_moment();
    // The last words stay on the screen until the player has read them.
    dirty_ = true;
    lastFrame_ = -frameInterval;
    serve(0, Until::deadline);
    frozen_ = true;
}

void WebHost::awaitReplay() {
    page_forget_keys();
    page_run_ended();
    serve(forever, Until::anyKey);
    page_forget_keys();
}

void WebHost::present(machine::Micros now) {
    lastFrame_ = now;
    dirty_ = false;
    if (screen_ == nullptr || frozen_) {
        return;
    }
    machine::renderScreen(*screen_, image_);
    if (image_.width != shown_.width || image_.rgb != shown_.rgb) {
        page_present(image_.rgb.data(), image_.width, image_.height);
        std::swap(image_, shown_);
    }
    const int column = std::clamp(screen_->cursorColumn, 1, screen_->columns()) - 1;
    const int row = std::clamp(screen_->cursorRow, 1, machine::screenRows) - 1;
    const bool visible = screen_->readingInput && screen_->cursorVisible;
    page_cursor(column, row, screen_->columns(), cursorColour(*screen_, column, row),
                visible ? 1 : 0, restartBlink_ ? 1 : 0);
    restartBlink_ = false;
}

void WebHost::serve(machine::Micros deadline, Until until) {
    for (;;) {
        if (until == Until::key && pendingKey_ < 0) {
            pendingKey_ = page_take_key();
        }
        if ((until == Until::key && pendingKey_ >= 0) ||
            (until == Until::anyKey && page_any_key() != 0) ||
            (until != Until::anyKey && page_request_waiting() != 0)) {
            return;
        }
        machine::Micros t = now();
        if (dirty_ && t >= lastFrame_ + frameInterval) {
            present(t);
            t = now();
        }
        if (until == Until::deadline && t >= deadline) {
            return;
        }
        machine::Micros wake = until == Until::deadline ? deadline : forever;
        int flags = 0;
        if (dirty_) {
            // A frame is owed: wake for it, and let keys wait until then.
            wake = std::min(wake, lastFrame_ + frameInterval);
        } else {
            flags = pageScreenShown | (until == Until::deadline ? 0 : pageUntilKey);
        }
        page_wait(wake >= forever ? INFINITY : pageTime(wake), flags);
    }
}

} // namespace ttt3d::web
