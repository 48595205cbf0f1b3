// The front end without window or sound device: virtual time, keys from a byte stream, and
// whatever OutputFiles records.
#pragma once

#include "platform/Host.h"
#include "platform/OutputFiles.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace ttt3d {

// Where typed keys come from, byte by byte: LF or CR is Enter, BS or DEL is Backspace, bytes
// 32..126 are typed, any other byte is skipped.
class KeyBytes {
public:
    virtual ~KeyBytes() = default;
    // The next byte 0..255, or -1 once there are no more.
    virtual int next() = 0;
};

class FileKeyBytes final : public KeyBytes {
public:
    explicit FileKeyBytes(std::FILE* file) : file_(file) {}
    int next() override;

private:
    std::FILE* file_;
};

class StringKeyBytes final : public KeyBytes {
public:
    explicit StringKeyBytes(std::string keys) : keys_(std::move(keys)) {}
    int next() override;

private:
    std::string keys_;
    std::size_t at_ = 0;
};

// Turns the bytes into keys; false once they have run out.
bool nextKey(KeyBytes& bytes, Key& key);

class HeadlessHost final : public Host {
public:
    HeadlessHost(KeyBytes& keys, OutputFiles& outputs) : keys_(keys), outputs_(outputs) {}

    void attach(const ScreenState& screen) override { outputs_.attach(screen); }
    Micros now() const override { return now_; }
    void waitUntil(Micros deadline) override;
    // When the keys have run out: one line on standard error, files finished, status 3.
    Key readKey() override;
    void sound(Micros start, Micros length, int hertz) override;
    void silence(Micros from) override;

    void textWritten(std::string_view text) override { outputs_.text(text); }
    void textErased() override { outputs_.eraseLast(); }
    void lineEnded() override { outputs_.lineEnded(); }
    void inputBegins() override { outputs_.dump(); }
    void pauseBegins() override { outputs_.dump(); }
    void programEnding(int status) override;
    // Starts the program file with the outputs made complete as they stand.
    int startProgram(std::string_view fileName) override;

    // Status with which the program ended because the keys ran out.
    static constexpr int keysRanOutStatus = 3;

private:
    KeyBytes& keys_;
    OutputFiles& outputs_;
    Micros now_ = 0;
};

} // namespace ttt3d
