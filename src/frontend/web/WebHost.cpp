/*
 * Lets a program that blocks on its waits run inside a browser page. Each wait is a loop: show the
 * frame or cursor step that is due, then suspend in page_wait until something more can happen.
 * waitUntil and readKey mark the screen dirty because the machine has run since the last wait, and
 * showWhatIsDue draws it once the pacing allows. Tones go to the page at once, or into a hold
 * until its audio opens and the script collects them. The exported functions reach the host
 * through runningHost, so they must cope with null.
 */
#include "frontend/web/WebHost.h"

#include "frontend/keys/TypeAhead.h"
#include "frontend/picture/SharpScaling.h"
#include "frontend/web/private/Page.h"
#include "frontend/web/private/PageKeys.h"
#include "machine/MachineErrors.h"
#include "machine/ScreenImage.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace ttt3d::web {

namespace {

using frontend::forever;

constexpr double microsPerMilli = 1000.0;
constexpr std::size_t widestImageBytes =
    std::size_t{machine::textColumns} * machine::cellSize * machine::imageHeight * 3;

WebHost* runningHost = nullptr;

bool sameBox(const frontend::PixelBox& a, const frontend::PixelBox& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

void awaitStart() {
    page_await_start();
}

WebHost::WebHost(frontend::OutputFiles& outputs, frontend::KeyBytes* demoKeys)
    : frontend::OutputHost(outputs), demoKeys_(demoKeys), origin_(page_now()) {
    // The pictures are drawn every frame; their room is made once.
    image_.rgb.reserve(widestImageBytes);
    shown_.rgb.reserve(widestImageBytes);
    page_run_begins();
    // While the audio is yet to open, sound() leaves its tones in hold_ instead of sending them to
    // the page.
    if (page_audio_coming() != 0) {
        hold_.hold();
    }
    runningHost = this;
}

WebHost::~WebHost() {
    runningHost = nullptr;
}

WebHost* WebHost::running() {
    return runningHost;
}

void WebHost::attach(const machine::ScreenState& screen) {
    screen_ = &screen;
    frontend::OutputHost::attach(screen);
}

// Whole microseconds since the run began, rounded down: with origin_ at 500.0, a page clock of
// 512.5 ms gives 12500, which pageTime turns back into 512.5.
machine::Micros WebHost::now() const {
    return static_cast<machine::Micros>(std::floor((page_now() - origin_) * microsPerMilli));
}

double WebHost::pageTime(machine::Micros time) const {
    return origin_ + static_cast<double>(time) / microsPerMilli;
}

void WebHost::waitUntil(machine::Micros deadline) {
    dirty_ = true;
    waitForDeadline(deadline);
}

machine::Key WebHost::readKey() {
    dirty_ = true;
    machine::Key key;
    // A waiting request goes before any key. It is only announced here; the page keeps it until
    // takeRequest() takes it.
    if (page_request_waiting() != 0) {
        return {machine::KeyKind::request, 0};
    }
    if (demoKeys_ != nullptr) {
        if (frontend::nextKey(*demoKeys_, key)) {
            // A deadline of 0 has already passed, so this shows the owed frame if the pacing
            // allows and returns without sleeping.
            waitForDeadline(0);
            blink_.restart(now());
            return key;
        }
        // The keyboard takes over for good.
        demoKeys_ = nullptr;
    }
    waitForKey();
    if (pendingKey_ < 0) {
        return {machine::KeyKind::request, 0};
    }
    // Emptying pendingKey_ makes the next waitForKey() ask the page again; left in place, this key
    // would be read twice.
    key = pageKey(std::exchange(pendingKey_, -1));
    blink_.restart(now());
    return key;
}

machine::Request WebHost::takeRequest() {
    switch (page_take_request()) {
    case pageSkipAhead:
        return machine::Request::skipAhead;
    case pageQuit:
        return machine::Request::quit;
    case pageReadout:
        return machine::Request::readout;
    case pageHint:
        return machine::Request::hint;
    default:
        return machine::Request::none;
    }
}

void WebHost::sound(machine::Micros start, machine::Micros length, int hertz) {
    frontend::OutputHost::sound(start, length, hertz);
    if (!hold_.sound(start, length, hertz)) {
        page_sound(pageTime(start), static_cast<double>(length) / microsPerMilli, hertz);
    }
}

void WebHost::silence(machine::Micros from) {
    frontend::OutputHost::silence(from);
    // Both places are told, since a tone may still be held or may already be with the page.
    hold_.silence(from);
    page_silence(pageTime(from));
}

const WebHost::HeldTones& WebHost::audioOpened(bool opened) {
    // The count is cleared first, so an audio that cannot open gets an empty list, not the tones
    // of an earlier call.
    handedOver_.values[0] = 0;
    if (!opened) {
        hold_.drop();
        return handedOver_;
    }
    const frontend::ToneHold::Held held = hold_.release();
    handedOver_.values[0] = held.count;
    for (int i = 0; i < held.count; ++i) {
        const frontend::ToneHold::Tone& tone = held.tones[static_cast<std::size_t>(i)];
        // Tone i starts after the count and i triples: tone 0 fills values 1 to 3, tone 1 fills 4
        // to 6.
        double* values =
            &handedOver_.values[static_cast<std::size_t>(1 + HeldTones::valuesPerTone * i)];
        values[0] = pageTime(tone.start);
        values[1] = static_cast<double>(tone.length) / microsPerMilli;
        values[2] = tone.hertz;
    }
    return handedOver_;
}

int WebHost::startProgram(std::string_view /*fileName*/) {
    return machine::fileNotFound;
}

void WebHost::lineEnded() {
    frontend::OutputHost::lineEnded();
    // A screen reader hears each line as soon as it is over.
    std::fflush(stdout);
}

void WebHost::inputBegins(machine::InputKind kind) {
    frontend::OutputHost::inputBegins(kind);
    page_input_asked(kind == machine::InputKind::number ? 1 : 0);
    page_dump_moment();
    blink_.restart(now());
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
    // The last frame must not wait for its turn in the pacing, as the wait below does not sleep
    // for it. frozen_ follows only afterwards, because present() draws nothing once it is set.
    pacing_.allowAtOnce();
    waitForDeadline(0);
    frozen_ = true;
}

void WebHost::awaitReplay() {
    // Keys pressed during the run must not count as the wish to play again.
    page_forget_keys();
    page_run_ended();
    waitForAnyKey();
    // The key that asked for the replay is dropped too, or the next run would read it as input.
    page_forget_keys();
}

// ---- Waits -------------------------------------------------------------------------------

void WebHost::waitForDeadline(machine::Micros deadline) {
    while (page_request_waiting() == 0) {
        // The frame comes before the test of the deadline, so even a wait that is already over
        // gets its chance to draw.
        if (showWhatIsDue() >= deadline) {
            return;
        }
        sleepUntil(deadline, WakeOnKey::no);
    }
}

void WebHost::waitForKey() {
    for (;;) {
        // A key is taken from the page only when none is pending, so none is overwritten.
        if (pendingKey_ < 0) {
            pendingKey_ = page_take_key();
        }
        if (pendingKey_ >= 0 || page_request_waiting() != 0) {
            return;
        }
        showWhatIsDue();
        sleepUntil(forever, WakeOnKey::yes);
    }
}

void WebHost::waitForAnyKey() {
    while (page_any_key() == 0) {
        showWhatIsDue();
        sleepUntil(forever, WakeOnKey::yes);
    }
}

machine::Micros WebHost::showWhatIsDue() {
    const machine::Micros t = now();
    if (!dirty_) {
        showCursor(t);
        return t;
    }
    // Too early for a frame: dirty_ stays set, and sleepUntil() wakes when the pacing next allows
    // one.
    if (!pacing_.allows(t)) {
        return t;
    }
    present(t);
    // Drawing takes time, so the clock is read again for the caller to compare with its deadline.
    return now();
}

// The wake time is the earliest of what is due: with a deadline of 50000 and the owed frame
// allowed at 20000, it wakes at 20000 and the caller's loop comes round again. A hidden cursor
// needs no wake for its blink.
void WebHost::sleepUntil(machine::Micros deadline, WakeOnKey keys) {
    machine::Micros wake = deadline;
    bool screenShown = false;
    if (dirty_) {
        // A frame is owed: wake for it, and let keys wait until then.
        wake = std::min(wake, pacing_.nextAllowed());
    } else {
        screenShown = true;
        if (cursor_.visible) {
            wake = std::min(wake, blink_.nextChange(now()));
        }
    }
    // An endless wait is passed as infinity, not converted to a page time. Keys wake the page only
    // when no frame is owed, so the screen is up to date before a key is read.
    page_wait(wake >= forever ? INFINITY : pageTime(wake),
              keys == WakeOnKey::yes && screenShown ? 1 : 0, screenShown ? 1 : 0);
}

// ---- The picture -------------------------------------------------------------------------

void WebHost::present(machine::Micros now) {
    // Pacing and dirty_ are settled even when nothing can be drawn; otherwise the waits would keep
    // waking for a frame that never comes.
    pacing_.presented(now);
    dirty_ = false;
    if (screen_ == nullptr || frozen_) {
        return;
    }
    machine::renderScreen(*screen_, image_);
    // Only a changed picture is sent. The swap makes shown_ what the page now holds and leaves the
    // old buffer to be painted over next time.
    if (image_.width != shown_.width || image_.rgb != shown_.rgb) {
        page_present(image_.rgb.data(), image_.width, image_.height);
        std::swap(image_, shown_);
    }
    showCursor(now);
}

void WebHost::showCursor(machine::Micros now) {
    if (screen_ == nullptr || frozen_) {
        return;
    }
    ShownCursor wanted{frontend::cursorBox(*screen_), frontend::cursorColour(*screen_),
                       frontend::cursorWanted(*screen_), true};
    if (!sameBox(wanted.box, cursor_.box) || wanted.colour != cursor_.colour) {
        // A cursor that moves starts its blink anew, lit, as after a key.
        blink_.restart(now);
    }
    // Asked only after a possible restart, so that a cursor that has just moved is sent lit.
    wanted.lit = blink_.lit(now);
    // Nothing is sent for an unchanged cursor, and a hidden one counts as unchanged through the
    // steps of its blink.
    if (sameBox(wanted.box, cursor_.box) && wanted.colour == cursor_.colour &&
        wanted.visible == cursor_.visible && (wanted.lit == cursor_.lit || !wanted.visible)) {
        return;
    }
    cursor_ = wanted;
    page_cursor(wanted.box.x, wanted.box.y, wanted.box.width, wanted.box.height, wanted.colour,
                wanted.visible ? 1 : 0, wanted.lit ? 1 : 0);
}

} // namespace ttt3d::web

// ---- What the page's script calls --------------------------------------------------------

extern "C" {

EMSCRIPTEN_KEEPALIVE void ttt3d_page_set_up() {
    page_constants(ttt3d::web::pageEnterKey, ttt3d::web::pageBackspaceKey,
                   ttt3d::web::pageSkipAhead, ttt3d::web::pageQuit, ttt3d::web::pageReadout,
                   ttt3d::web::pageHint, ttt3d::frontend::typeAheadKeys,
                   ttt3d::frontend::pastedKeys, ttt3d::web::pageTextBytes);
}

EMSCRIPTEN_KEEPALIVE const double* ttt3d_page_audio_opened(int opened) {
    // Without a run the script still gets a readable count of 0; being static, the array outlives
    // the call.
    static const ttt3d::web::WebHost::HeldTones none{};
    ttt3d::web::WebHost* host = ttt3d::web::WebHost::running();
    return (host != nullptr ? host->audioOpened(opened != 0) : none).values.data();
}

EMSCRIPTEN_KEEPALIVE void ttt3d_page_mute_changed() {
    if (ttt3d::web::WebHost* host = ttt3d::web::WebHost::running()) {
        host->muteChanged();
    }
}

EMSCRIPTEN_KEEPALIVE const int* ttt3d_page_layout(int drawableWidth, int drawableHeight,
                                                  int nativeWidth, int nativeHeight) {
    // Static because the script reads the six numbers after the function has returned.
    static std::array<int, 6> place{};
    const ttt3d::frontend::PictureLayout layout =
        ttt3d::frontend::layoutPicture(drawableWidth, drawableHeight, nativeWidth, nativeHeight);
    place = {layout.x, layout.y, layout.width, layout.height, layout.factorX, layout.factorY};
    return place.data();
}
}
