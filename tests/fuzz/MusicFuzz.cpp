// Music strings, one a line, played one after another on one machine, on virtual time: the
// settings carry over from string to string, and the queue fills and drains as it plays.
#include "frontend/files/OutputFiles.h"
#include "frontend/headless/private/HeadlessHost.h"
#include "frontend/keys/KeyBytes.h"
#include "machine/Machine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    ttt3d::frontend::StringKeyBytes keys("");
    ttt3d::frontend::OutputFiles files;
    ttt3d::headless::HeadlessHost host(keys, files);
    auto machine = std::make_unique<ttt3d::machine::Machine>(host);
    ttt3d::machine::MusicPlayer& music = machine->music;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

        const int queuedBefore = music.queued();
        const ttt3d::machine::Micros endBefore = music.endOfQueue();
        const ttt3d::machine::Micros timeBefore = host.now();
        const ttt3d::machine::MusicStatus status = music.play(line);
        if (status == ttt3d::machine::MusicStatus::badString &&
            (music.queued() > queuedBefore || music.endOfQueue() != endBefore)) {
            std::abort(); // a refused string queued something
        }
        const int queued = music.queued();
        if (queued < 0 || queued > ttt3d::machine::MusicPlayer::queueCapacity ||
            host.now() < timeBefore || music.endOfQueue() < endBefore) {
            std::abort();
        }
    }
    music.waitUntilSilent();
    if (music.queued() != 0) {
        std::abort();
    }
    return 0;
}
