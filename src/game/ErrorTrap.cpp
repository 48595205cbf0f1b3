/*
 * Turns a machine error number into a message on a cleared screen and then ends the program.
 * installErrorTrap registers handleError together with the machine's address; handleError recovers
 * the machine from that pointer and passes the number to errorTrap. Known numbers get their own
 * text, the others a general one, and both kinds leave through explain.
 */
#include "game/private/ErrorTrap.h"

#include "machine/MachineErrors.h"

#include <initializer_list>
#include <string_view>

namespace ttt3d {

namespace {

enum class Closing { twoEmptyLines, none };

// Prints the lines in order and ends the program. It never returns, which is why the cases of
// errorTrap have no break: control cannot run on from one message into the next.
[[noreturn]] void explain(machine::Machine& machine, std::initializer_list<std::string_view> lines,
                          Closing closing) {
    machine::TextConsole& console = machine.console;
    for (const std::string_view line : lines) {
        console.printText(line, machine::LineEnd::newLine);
    }
    if (closing == Closing::twoEmptyLines) {
        console.printText("", machine::LineEnd::newLine);
        console.printText("", machine::LineEnd::newLine);
    }
    machine.endProgram();
}

// The cast is unchecked: the context must be the Machine given to install.
void handleError(void* context, int errorNumber) {
    errorTrap(*static_cast<machine::Machine*>(context), errorNumber);
}

} // namespace

void errorTrap(machine::Machine& machine, int errorNumber) {
    machine::TextConsole& console = machine.console;
    console.clearScreen();
    switch (errorNumber) {
    case machine::fileNotFound:
        explain(machine,
                {" Seems like you have the wrong disk in drive 'A`", "Please double check it."},
                Closing::twoEmptyLines);
    case machine::diskFull:
        explain(machine,
                {"Opps... Your disk space is full, please make ",
                 " sure you have the right diskette in drive 'A`",
                 " or you have to erase some data from the diskette",
                 " in drive 'A` before you could save any more data on it."},
                Closing::twoEmptyLines);
    case machine::permissionDenied:
        explain(machine,
                {" Diskette write protection notch is covered and I can ",
                 "not record your score unless you remove it."},
                Closing::twoEmptyLines);
    case machine::diskNotReady:
        explain(machine,
                {" Drive 'A` is not ready, please insert the right ",
                 "diskette in, or make sure the drive door is closed."},
                Closing::twoEmptyLines);
    case machine::advancedFeature:
        explain(machine, {" Advanced BASIC is required. Please load BASICA and rerun"},
                Closing::none);
    default:
        break;
    }
    const int unexpected = errorNumber;
    console.printText("", machine::LineEnd::newLine);
    console.printText("UNEXPECTED error number [");
    // Narrowed to 16 bits for printing, so the number appears unchanged only from -32768 to 32767;
    // 40000 would show as -25536.
    console.printNumber(static_cast<std::int16_t>(unexpected));
    console.printText("]", machine::LineEnd::newLine);
    console.printText("", machine::LineEnd::newLine);
    explain(machine, {"Please look it up in your basic manual", " in Appendix A."}, Closing::none);
}

void installErrorTrap(machine::Machine& machine) {
    machine.errors.install(&handleError, &machine);
}

} // namespace ttt3d
