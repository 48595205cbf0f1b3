// A host for tests: virtual time, keys from a string, and a log of what reached the speaker
// and of the machine's events.
#pragma once

#include "frontend/headless/private/HeadlessHost.h"
#include "machine/ExitStatus.h"
#include "machine/Host.h"
#include "machine/Machine.h"
#include "machine/MachineErrors.h"
#include "machine/ScreenImage.h"
#include "machine/ScreenState.h"
#include "support/ToneEvent.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ttt3d::test {

// The keys are in the keys-file format, and the byte untypableMark is a key that the machine
// cannot type (é, as the window and the page give it).
class TestHost final : public machine::Host {
public:
    static constexpr int untypableMark = 0xE9;

    explicit TestHost(std::string keys = "") : keys_(std::move(keys)) {}

    void attach(const machine::ScreenState& screen) override { screen_ = &screen; }
    machine::Micros now() const override { return now_; }
    void waitUntil(machine::Micros deadline) override {
        ++waits;
        if (pending_ != machine::Request::none) {
            return;
        }
        if (!scheduled_.empty() && scheduled_.front().at <= deadline) {
            now_ = std::max(now_, scheduled_.front().at);
            pending_ = scheduled_.front().request;
            scheduled_.erase(scheduled_.begin());
            return;
        }
        now_ = std::max(now_, deadline);
    }
    machine::Key readKey() override {
        if (pending_ == machine::Request::none && !scheduled_.empty() &&
            scheduled_.front().at <= now_) {
            pending_ = scheduled_.front().request;
            scheduled_.erase(scheduled_.begin());
        }
        if (pending_ != machine::Request::none) {
            return {machine::KeyKind::request, 0};
        }
        machine::Key key;
        while (!nextKey(key)) {
            std::string more = refill ? refill() : std::string();
            if (more.empty()) {
                throw machine::ProgramEnd{machine::keysRanOutStatus};
            }
            typed += more;
            keys_ = frontend::StringKeyBytes(std::move(more));
        }
        return key;
    }
    bool nextKey(machine::Key& key) {
        for (int byte = keys_.next(); byte >= 0; byte = keys_.next()) {
            if (byte == untypableMark) {
                key = {machine::KeyKind::untypable, 0};
                return true;
            }
            if (frontend::keyFromByte(byte, key)) {
                return true;
            }
        }
        return false;
    }
    machine::Request takeRequest() override {
        return std::exchange(pending_, machine::Request::none);
    }
    void sound(machine::Micros start, machine::Micros length, int hertz) override {
        tones.push_back({start, length, hertz});
    }
    // A beep is among the tones too.
    void beep(machine::Micros start, machine::Micros length, int hertz) override {
        ++beeps;
        sound(start, length, hertz);
    }
    void silence(machine::Micros from) override {
        silencedAt = from;
        tonesAtSilence = tones.size();
    }
    int startProgram(std::string_view fileName) override {
        programsAsked.emplace_back(fileName);
        if (startAnswer == 0) {
            throw machine::ProgramEnd{0};
        }
        return startAnswer;
    }
    void textWritten(std::string_view text) override { line_ += text; }
    void textErased() override {
        if (!line_.empty()) {
            line_.pop_back();
        }
    }
    void lineEnded() override {
        while (!line_.empty() && line_.back() == ' ') {
            line_.pop_back();
        }
        if (!line_.empty()) {
            transcript.push_back(line_);
        }
        line_.clear();
    }
    void readoutWritten(std::string_view lines) override { readouts.emplace_back(lines); }
    void inputBegins(machine::InputKind kind) override {
        ++inputs;
        inputKinds.push_back(kind);
    }
    void pauseBegins() override {
        ++pauses;
        lastPauseAt = now_;
        lastPauseRows = rows(*screen_);
    }
    void programEnding(int) override {
        lineEnded();
        finalRows = rows(*screen_);
    }

    // The rows of a screen as the dumps show them: trailing blanks removed.
    static std::vector<std::string> rows(const machine::ScreenState& s) {
        std::vector<std::string> result;
        std::istringstream text(machine::screenText(s));
        for (std::string row; std::getline(text, row);) {
            result.push_back(row);
        }
        return result;
    }

    // The request is made when the clock reaches `at` in a wait, or at a key asked for from
    // then on; requests come in the order given, one pending at a time.
    void requestAt(machine::Micros at, machine::Request request) {
        scheduled_.push_back({at, request});
    }

    // Asked for more keys when those given have run out; empty means none.
    std::function<std::string()> refill;
    // Every key handed over by refill, in order.
    std::string typed;
    // The screen's rows when the program ended through endProgram.
    std::vector<std::string> finalRows;

    // What startProgram answers: a machine error, or 0 for a program that takes over (the
    // run then ends with status 0).
    int startAnswer = machine::fileNotFound;
    std::vector<std::string> programsAsked;

    std::vector<ToneEvent> tones;
    // How many of the tones came as beeps.
    int beeps = 0;
    std::vector<std::string> transcript;
    // Each answer to a readout request, its lines as the host got them.
    std::vector<std::string> readouts;
    machine::Micros silencedAt = -1;
    std::size_t tonesAtSilence = 0; // tones handed over before the last silence
    int inputs = 0;
    std::vector<machine::InputKind> inputKinds; // of each input, in order
    int pauses = 0;
    machine::Micros lastPauseAt = -1;
    std::vector<std::string> lastPauseRows; // the screen as the last pause began
    int waits = 0;                          // calls of waitUntil

private:
    struct Scheduled {
        machine::Micros at;
        machine::Request request;
    };
    std::vector<Scheduled> scheduled_;
    machine::Request pending_ = machine::Request::none;
    frontend::StringKeyBytes keys_;
    const machine::ScreenState* screen_ = nullptr;
    machine::Micros now_ = 0;
    std::string line_;
};

// An error handler for tests: ends the program with status 100 + the error number.
[[noreturn]] inline void throwPlatformError(void*, int errorNumber) {
    throw machine::ProgramEnd{100 + errorNumber};
}

// A machine over a TestHost, kept on the heap (the screen memory is large).
struct TestMachine {
    explicit TestMachine(std::string keys = "")
        : host(std::move(keys)), machine(std::make_unique<machine::Machine>(host)) {}

    // Runs the program until it ends; returns its exit status.
    template <class Body>
    int run(Body body) {
        try {
            body(*machine);
        } catch (const machine::ProgramEnd& end) {
            return end.status;
        }
        return -1;
    }

    // Row 1..25 of the active screen, trailing blanks removed.
    std::string row(int r) const { return TestHost::rows(machine->screen).at(r - 1); }

    TestHost host;
    std::unique_ptr<machine::Machine> machine;
};

} // namespace ttt3d::test
