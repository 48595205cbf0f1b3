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
    ttt3d::frontend::StringKeyBytes keys(std::string(reinterpret_cast<const char*>(data), size));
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
