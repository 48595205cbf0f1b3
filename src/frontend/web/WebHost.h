// The Host of the web page: the page's clock, its keys, Web Audio and its canvas. Every wait
// suspends the program and lets the browser run (the program is built with Asyncify).
#pragma once

#include "frontend/KeyBytes.h"
#include "frontend/OutputHost.h"
#include "machine/RgbImage.h"

namespace ttt3d::web {

class WebHost final : public OutputHost {
public:
    // `demoKeys` (may be null) are fed to the inputs first, then the keyboard takes over.
    // `outputs` gets the transcript, which the page shows in its transcript region.
    WebHost(OutputFiles& outputs, KeyBytes* demoKeys);

    void attach(const ScreenState& screen) override;
    Micros now() const override;
    void waitUntil(Micros deadline) override;
    Key readKey() override;
    Request takeRequest() override;
    void sound(Micros start, Micros length, int hertz) override;
    void silence(Micros from) override;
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
    void serve(Micros deadline, Until until);
    void present(Micros now);
    double pageTime(Micros time) const;

    KeyBytes* demoKeys_;
    const ScreenState* screen_ = nullptr;
    double origin_ = 0; // the page's clock at the start of the run
    RgbImage image_;
    RgbImage shown_;
    bool dirty_ = true; // the machine ran since the last frame: the screen may differ
    bool frozen_ = false;
    bool restartBlink_ = true;
    Micros lastFrame_ = -1'000'000;
    int pendingKey_ = -1;
};

} // namespace ttt3d::web
