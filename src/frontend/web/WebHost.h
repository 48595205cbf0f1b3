// The Host of the web page: the page's clock, its keys, Web Audio and its canvas. Every wait
// suspends the program and lets the browser run (the program is built with Asyncify).
#pragma once

#include "frontend/OutputHost.h"
#include "frontend/ToneHold.h"
#include "frontend/keys/KeyBytes.h"
#include "frontend/picture/CursorBlink.h"
#include "frontend/picture/CursorShape.h"
#include "frontend/picture/FramePacing.h"
#include "machine/RgbImage.h"

#include <array>
#include <cstdint>

namespace ttt3d::web {

// Offers the player the start and returns once a key is pressed or the page clicked: browsers
// allow sound only after that. The key is not typed into the game.
void awaitStart();

class WebHost final : public frontend::OutputHost {
public:
    // `demoKeys` (may be null) are fed to the inputs first, then the keyboard takes over.
    // `outputs` gets the transcript, which the page shows in its transcript region.
    WebHost(frontend::OutputFiles& outputs, frontend::KeyBytes* demoKeys);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // The host of the run under way, which the page's script reaches through the program's
    // calls; null between runs.
    static WebHost* running();

    void attach(const machine::ScreenState& screen) override;
    machine::Micros now() const override;
    void waitUntil(machine::Micros deadline) override;
    machine::Key readKey() override;
    machine::Request takeRequest() override;
    void sound(machine::Micros start, machine::Micros length, int hertz) override;
    void silence(machine::Micros from) override;
    // A page starts no other program: the file is never there.
    int startProgram(std::string_view fileName) override;

    void lineEnded() override;
    void inputBegins(machine::InputKind kind) override;
    void pauseBegins() override;
    // The last screen stays shown from here on, whatever the program does on its way out.
    void programEnding(int status) override;

    // After the run, however it ended: asks for a key to play again and waits for it.
    void awaitReplay();

    // The page's audio has opened, or cannot: the tones held until then (in page time), for
    // it to play when it has opened.
    struct HeldTones {
        static constexpr int valuesPerTone = 3; // start, length, hertz
        // As ttt3d_page_audio_opened gives them: the count, then the tones.
        std::array<double, 1 + valuesPerTone * frontend::ToneHold::capacity> values{};
    };
    const HeldTones& audioOpened(bool opened);
    // The page's mute changed: what was held until then is not to sound.
    void muteChanged() { hold_.clear(); }

private:
    // Each wait presents frames and yields to the page until what it names has come.
    // Until the deadline, or a request of the player waits.
    void waitForDeadline(machine::Micros deadline);
    // Until a key is typed for the game (in pendingKey_), or a request waits.
    void waitForKey();
    // Until any key is pressed.
    void waitForAnyKey();

    enum class WakeOnKey { no, yes };
    // Presents the frame owed when the pacing allows it, or the cursor's blink; returns now.
    machine::Micros showWhatIsDue();
    // Yields to the page until the deadline, the next frame owed or the next step of the
    // cursor's blink, or with WakeOnKey::yes a key.
    void sleepUntil(machine::Micros deadline, WakeOnKey keys);
    void present(machine::Micros now);
    void showCursor(machine::Micros now);
    double pageTime(machine::Micros time) const;

    frontend::KeyBytes* demoKeys_;
    const machine::ScreenState* screen_ = nullptr;
    double origin_ = 0; // the page's clock at the start of the run
    machine::RgbImage image_;
    machine::RgbImage shown_;
    bool dirty_ = true; // the machine ran since the last frame: the screen may differ
    bool frozen_ = false;
    frontend::FramePacing pacing_;
    frontend::CursorBlink blink_;
    // The cursor as the page shows it.
    struct ShownCursor {
        frontend::PixelBox box;
        std::uint32_t colour = 0;
        bool visible = false;
        bool lit = true;
    } cursor_;
    int pendingKey_ = -1;
    frontend::ToneHold hold_;
    HeldTones handedOver_;
};

} // namespace ttt3d::web
