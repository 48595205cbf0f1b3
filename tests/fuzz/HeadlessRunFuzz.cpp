// The whole game headless, in this process, with the input as its keys: the run ends when
// they run out (or the game ends by itself), so every input is a bounded run.
#include "frontend/RunSetUp.h"
#include "frontend/files/OutputFiles.h"
#include "frontend/headless/private/HeadlessHost.h"
#include "frontend/keys/KeyBytes.h"
#include "game/GameSession.h"
#include "machine/ExitStatus.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void game(ttt3d::machine::Machine& machine) {
    ttt3d::runGame(machine);
}

// The input's keys with its hint requests after the first dropped: each hint is a search of
// the coach's of up to 250 k nodes, many times slower under the sanitizers and the fuzzer's
// counters, so that an input of many of them runs past the fuzzer's timeout. The first keeps the
// hint's way through the game fuzzed; the coach's search has tests of its own.
std::string keysWithOneHint(const std::uint8_t* data, std::size_t size) {
    std::string keys(reinterpret_cast<const char*>(data), size);
    const std::size_t first = keys.find(static_cast<char>(ttt3d::frontend::hintByte));
    if (first != std::string::npos) {
        std::erase(keys, static_cast<char>(ttt3d::frontend::hintByte));
        keys.insert(first, 1, static_cast<char>(ttt3d::frontend::hintByte));
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Declining another game starts MENU.PGM from the current folder in place of this
    // process, and the fuzzing would end there.
    if (access("MENU.PGM", F_OK) == 0) {
        std::fputs("fuzz_headless_run: run it in a folder without a MENU.PGM\n", stderr);
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ttt3d::frontend::StringKeyBytes keys(keysWithOneHint(data, size));
    ttt3d::frontend::OutputFiles files;
    ttt3d::headless::HeadlessHost host(keys, files);
    const int status =
        ttt3d::frontend::runOnMachine(host, files, ttt3d::frontend::RunOptions{}, &game);
    // The keys ran out (3), or the game ended by itself with its advice about the missing
    // menu program (0); anything else is a run that went wrong.
    if (status != ttt3d::machine::keysRanOutStatus && status != 0) {
        std::abort();
    }
    return 0;
}
