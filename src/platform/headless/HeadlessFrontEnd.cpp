#include "platform/headless/HeadlessFrontEnd.h"

#include "platform/headless/HeadlessHost.h"

namespace ttt3d {

int runHeadless(const RunOptions& options, Program program) {
    KeysInput keys;
    if (!keys.open(options.keysFile, UnnamedKeys::standardInput)) {
        return fileOpenStatus;
    }
    OutputFiles files;
    if (!openOutputs(files, options.outputs)) {
        return fileOpenStatus;
    }
    HeadlessHost host(*keys.bytes(), files);
    return runOnMachine(host, files, options, program);
}

} // namespace ttt3d
