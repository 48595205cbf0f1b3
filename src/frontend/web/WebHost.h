// The Host of the web page: the page's clock, its keys, Web Audio and its canvas. Every wait
// suspends the program and lets the browser run (the program is built with Asyncify).
#pragma once

#include "frontend/KeyBytes.h"
#include "frontend/OutputHost.h"
#include "machine/RgbImage.h"

namespace ttt3d::web {

class WebHost final : public frontend::OutputHost {
public:
    // `demoKeys` (may be null) are fed to the inputs first, then the keyboard takes over.
    // `outputs` gets the transcript, which the page shows in its transcript region.
    WebHost(frontend::OutputFiles& outputs, frontend::KeyBytes* demoKeys);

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
    void inputBegins() override;
    void pauseBegins() override;
    // The last screen stays shown from here on, whatever the program does on its way out.
    void programEnding(int status) override;

    // After the run, however it ended: asks for a key to play again and waits for it.
    void awaitReplay();

private:
    enum class Until { deadline, key, anyKey };

    // Presents frames and yields to the page until the deadline has come, a request waits
    // or, for `key` and `anyKey`, a key is there.
    void serve(machine::Micros deadline, Until until);
    void present(machine::Micros now);
    double pageTime(machine::Micros time) const;

    frontend::KeyBytes* demoKeys_;
    const machine::ScreenState* screen_ = nullptr;
    double origin_ = 0; // the page's clock at the start of the run
    machine::RgbImage image_;
    machine::RgbImage shown_;
    bool dirty_ = true; // the machine ran since the last frame: the screen may differ
    bool frozen_ = false;
    bool restartBlink_ = true;
    machine::Micros lastFrame_ = -1'000'000;
    int pendingKey_ = -1;
};

} // namespace ttt3d::web
