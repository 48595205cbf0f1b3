/*
 * Runs up to three hooks when a fatal signal arrives, then lets the signal kill the process.
 * setFatalHook fills the hook slots, installing the handler with the first hook and removing it
 * with the last, and the handler walks the same slots through runFatalSteps. The slots are atomic
 * because a signal can read them in the middle of a change.
 */
#include "frontend/system/FatalSignals.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstddef>

namespace ttt3d::frontend {

namespace {

constexpr std::array<int, 8> fatalSignals = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS,
                                             SIGFPE,  SIGILL,  SIGTRAP, SIGSYS};

constexpr auto stepCount = static_cast<std::size_t>(FatalStep::count);
std::array<std::atomic<FatalHook>, stepCount> hooks{};
std::array<struct sigaction, fatalSignals.size()> previous{};
bool installed = false;

} // namespace

void runFatalSteps() {
    for (const std::atomic<FatalHook>& hook : hooks) {
        if (const FatalHook run = hook.load(); run != nullptr) {
            run();
        }
    }
}

namespace {

extern "C" void runHooksAndDie(int signal) {
    runFatalSteps();
    // SA_RESETHAND gave the signal its default action on entry: raised again, it ends the
    // process as it would have.
    raise(signal);
}

void install() {
    struct sigaction action {};
    action.sa_handler = &runHooksAndDie;
    sigemptyset(&action.sa_mask);
    // SA_NODEFER leaves the signal unblocked inside its handler, so the raise there takes effect
    // at once.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &action, &previous[i]);
    }
}

void restore() {
    for (std::size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &previous[i], nullptr);
    }
}

} // namespace

void setFatalHook(FatalStep step, FatalHook hook) {
    hooks[static_cast<std::size_t>(step)] = hook;
    bool any = false;
    for (const std::atomic<FatalHook>& set : hooks) {
        any = any || set.load() != nullptr;
    }
    // The flag keeps a second hook from installing again, which would save this handler itself in
    // previous and lose the original ones.
    if (any && !installed) {
        install();
        installed = true;
    } else if (!any && installed) {
        restore();
        installed = false;
    }
}

} // namespace ttt3d::frontend
