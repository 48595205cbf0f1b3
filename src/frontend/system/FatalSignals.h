// The signals that end the process without unwinding (a fault, an abort, a quit, a trap), and
// what their handler does before the process dies: a few steps, each a hook that may make only
// async-signal-safe calls, run in the order of the steps. The stop signals (StopSignals)
// unwind instead.
#pragma once

namespace ttt3d::frontend {

// In the order the handler takes them: the terminal's settings come back before anything is
// written to it, as a write to a terminal that reads no more holds whatever follows it.
enum class FatalStep { terminalSettings, terminalScreen, recording, count };

using FatalHook = void (*)();

// Sets the step's hook, nullptr clearing it. While any is set the handler takes every fatal
// signal, and once none is the signals get back the handlers they had before. After the hooks
// the signal takes its default action: the process dies by it.
void setFatalHook(FatalStep step, FatalHook hook);
// The hooks set, in their order: for an end of the process that no signal's handler takes.
void runFatalSteps();

} // namespace ttt3d::frontend
