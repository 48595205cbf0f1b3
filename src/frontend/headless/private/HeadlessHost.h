// The front end without window or sound device: virtual time, keys from a byte stream, and
// whatever OutputFiles records.
#pragma once

#include "frontend/OutputHost.h"
#include "frontend/headless/private/TerminalPlay.h"
#include "frontend/keys/KeyBytes.h"
#include "frontend/system/StopSignals.h"
#include "machine/Host.h"

#include <string_view>

namespace ttt3d::headless {

class HeadlessHost final : public frontend::OutputHost {
public:
    // `terminal` and `signals` (either may be null): the terminal played on and the stop
    // signals' catcher, each giving back what it took to whatever program is started in this
    // one's place.
    HeadlessHost(frontend::KeyBytes& keys, frontend::OutputFiles& outputs,
                 TerminalPlay* terminal = nullptr, frontend::StopSignals* signals = nullptr)
        : frontend::OutputHost(outputs), keys_(keys), terminal_(terminal), signals_(signals) {}

    machine::Micros now() const override { return now_; }
    // Every wait ends the program once a stop signal came (StopSignals): files finished,
    // status machine::signalEndBase + its number.
    void waitUntil(machine::Micros deadline) override;
    // When the keys have run out: one line on standard error (none once keysEndQuietly),
    // files finished, status machine::keysRanOutStatus.
    machine::Key readKey() override;
    void pauseBegins() override;
    // Starts the program file with the outputs made complete as they stand.
    int startProgram(std::string_view fileName) override;

    void keysEndQuietly() { keysEndQuietly_ = true; }

private:
    void stopIfSignalled();

    frontend::KeyBytes& keys_;
    TerminalPlay* terminal_;
    frontend::StopSignals* signals_;
    machine::Micros now_ = 0;
    bool keysEndQuietly_ = false;
};

} // namespace ttt3d::headless
