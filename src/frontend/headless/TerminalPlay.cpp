/*
 * Typed bytes pass through an escape decoder on their way to the key reader, so that arrows and
 * the like type nothing. The source is read with a time limit only while the decoder holds an
 * unfinished sequence. Once the end is seen, each later call gives -1 without reading again.
 */
#include "frontend/headless/private/TerminalPlay.h"

#include "frontend/system/StopSignals.h"

#include <cerrno>
#include <termios.h>

namespace ttt3d::headless {

namespace {

constexpr int endOfInput = 4; // Ctrl+D
constexpr machine::Micros microsPerMilli = 1000;

} // namespace

bool TerminalPlay::hungUp() const {
    // A terminal that hung up refuses every request for its settings with EIO.
    termios mode{};
    return active() && tcgetattr(fd_, &mode) != 0 && errno == EIO;
}

int TerminalKeyBytes::next() {
    constexpr int waitMillis = static_cast<int>(frontend::escapeSequenceWait / microsPerMilli);
    while (!ended_) {
        const int byte = decoder_.waiting() ? inner_.nextWithin(waitMillis) : inner_.next();
        // The Escape or partial sequence held is dropped, and the next read waits without limit:
        // 50000 microseconds make the limit 50 ms.
        if (byte == noByteYet) {
            decoder_.expire();
            continue;
        }
        if (byte < 0) {
            ended_ = true;
            break;
        }
        const frontend::DecodedInput decoded = decoder_.feed(static_cast<unsigned char>(byte));
        if (decoded.kind == frontend::Decoded::byte ||
            decoded.kind == frontend::Decoded::escapeThenByte) {
            if (decoded.byte == endOfInput) {
                ended_ = true;
                break;
            }
            if (decoded.byte == frontend::quitKeyByte) {
                frontend::interruptRun();
                continue;
            }
            return decoded.byte;
        }
        // F2 becomes the byte that Ctrl+B sends, so both take the same way through keyFromByte.
        if (decoded.kind == frontend::Decoded::readout) {
            return frontend::readoutByte;
        }
    }
    return -1;
}

} // namespace ttt3d::headless
