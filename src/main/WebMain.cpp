// ttt3d in a web page: the page calls main with the options of its address as soon as the
// module is ready. A bad option ends main at once, its line in place of the start; otherwise
// main waits for the player's key or click (browsers allow sound only then) and never returns:
// each run that ends is followed by another.
#include "frontend/Pace.h"
#include "frontend/RunSetUp.h"
#include "frontend/keys/KeyBytes.h"
#include "frontend/system/ErrorLine.h"
#include "frontend/web/WebHost.h"
#include "game/GameSession.h"
#include "machine/ExitStatus.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

struct PageOptions {
    ttt3d::machine::Micros pauseCount = ttt3d::machine::defaultPauseCount;
    std::optional<std::string> keys;
};

void programMain(ttt3d::machine::Machine& machine) {
    ttt3d::runGame(machine);
}

bool parseOptions(int argc, char** argv, PageOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--pace") == 0 && hasValue) {
            const auto pauseCount = ttt3d::frontend::pauseCountFromPace(argv[++i]);
            if (!pauseCount) {
                ttt3d::frontend::sayError(std::string("the address's ?pace=") + argv[i] +
                                          " is not a number of ms from 0 to 10: mend the address "
                                          "(?pace=1, say) or leave the option out");
                return false;
            }
            options.pauseCount = *pauseCount;
        } else if (std::strcmp(argv[i], "--keys") == 0 && hasValue) {
            options.keys = argv[++i];
        } else {
            ttt3d::frontend::sayError(std::string("unknown page option ") + argv[i]);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    PageOptions options;
    if (!parseOptions(argc, argv, options)) {
        return ttt3d::machine::usageStatus;
    }
    ttt3d::web::awaitStart();
    std::optional<ttt3d::frontend::StringKeyBytes> demoKeys;
    if (options.keys) {
        demoKeys.emplace(*options.keys);
    }
    for (;;) {
        ttt3d::frontend::OutputOptions outputs;
        outputs.transcript = "-"; // the page shows standard output in its transcript region
        ttt3d::frontend::OutputFiles files;
        if (!ttt3d::frontend::openOutputs(files, outputs)) {
            return ttt3d::machine::usageStatus;
        }
        ttt3d::web::WebHost host(files, demoKeys ? &*demoKeys : nullptr);
        ttt3d::frontend::RunOptions run;
        run.pauseCount = options.pauseCount;
        ttt3d::frontend::runOnMachine(host, files, run, &programMain);
        // Demo keys are typed into the first run only.
        demoKeys.reset();
        host.awaitReplay();
    }
}
