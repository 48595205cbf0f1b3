/*
 * Turns the program's arguments into a CommandLine, or into the exit status to end with at once.
 * readCommandLine sets up a CLI11 App whose options write into the caller's CommandLine, then
 * parses; help, version and refusals arrive as exceptions, which parseCommandLine turns into text
 * and a status. The phrases that describe a value serve both the checks and the message for a
 * missing value. That message finds them through the option's type name, so the type names in
 * addOptions and the keys of valueWords have to agree.
 */
#include "main/private/CommandLine.h"

#include "frontend/Pace.h"
#include "frontend/system/ErrorLine.h"
#include "frontend/window/Monitor.h"
#include "machine/ExitStatus.h"
#include "main/private/TerminalStart.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace ttt3d {

namespace {

using window::monitorCount;
using window::monitorNames;

// The help fits a terminal of 80 columns: the options' names stand in the first helpColumn
// columns, and their texts break their lines by hand to fit beside them.
constexpr std::size_t helpColumn = 24;

// The ranges of the values, as the help and the refusals write them.
const std::string paceRange = "0 to " + std::to_string(frontend::slowestPaceMillis);
const std::string paceShortRange = "0.." + std::to_string(frontend::slowestPaceMillis);
const std::string scaleRange = "1 to " + std::to_string(window::largestScale);
const std::string scaleShortRange = "1.." + std::to_string(window::largestScale);

// What an option's value is, in the words of its refusals, by the option's type name.
const std::string millisecondsWords = "a number of milliseconds from " + paceRange;
// Reads scaleRange during start-up, so it has to stay below it: objects at namespace scope in one
// file are initialised in order of definition.
const std::string wholeScaleWords = "a whole number from " + scaleRange;
struct ValueWords {
    std::string_view typeName;
    const std::string& words;
};
const std::string fileWords = "a file name";
const std::string folderWords = "a folder name";
// Keyed by the text given to type_name. A type name without an entry here, such as HOW, keeps
// CLI11's own message; NAME is handled in valueWordsOf.
const ValueWords valueWords[] = {
    {"FILE", fileWords},       {"FILE.wav", fileWords}, {"DIR", folderWords},
    {"MS", millisecondsWords}, {"N", wholeScaleWords},
};

// CLI11's own conversions take "nan", "inf" and hexadecimal, and its range check lets NaN
// through; this reads the plain decimal form only, so that every value either means what it
// says or is refused.
bool readDecimal(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // The fixed format stops at the e of "1e2", so stop == end refuses it. isfinite is still
    // needed, because from_chars accepts "inf" and "nan" without an error.
    return error == std::errc() && stop == end && std::isfinite(value);
}

// The second argument is a description that CLI11 appends to the option's type name after a colon;
// valueWordsOf cuts it off again.
CLI::Validator paceValue() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (!frontend::pauseCountFromPace(text)) {
                return text + " is not " + millisecondsWords;
            }
            // An empty string tells CLI11 that the value is accepted; any other text is the
            // refusal.
            return {};
        },
        paceShortRange);
}

CLI::Validator scaleValue() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int n = 0;
            const char* end = text.data() + text.size();
            // Reading "1.0" as an int stops at the point, short of end, so it is not accepted here
            // even though its value is whole.
            const auto [stop, error] = std::from_chars(text.data(), end, n);
            if (error == std::errc() && stop == end && n >= 1 && n <= window::largestScale) {
                return {};
            }
            // Only chooses the wording of the refusal. A number inside the range but not written
            // as a whole one, such as "1.0", gets "must be"; "0" or "abc" gets "is not".
            double number = 0;
            if (readDecimal(text, number) && number >= 1 && number <= window::largestScale) {
                return text + " must be " + wholeScaleWords;
            }
            return text + " is not " + wholeScaleWords;
        },
        scaleShortRange);
}

// "(default X)", X as the run takes it when the option is not given.
std::string defaultNote(double value) {
    // %g writes at most six significant digits, so even with a sign and a three-digit exponent the
    // note fits in 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "(default %g)", value);
    return text;
}

std::string paceHelp() {
    constexpr double microsPerMilli = 1000.0;
    // Taken from a default-constructed RunOptions, so the help follows a change of the default.
    // The count is in microseconds: 1500 would show as 1.5.
    const auto pace = static_cast<double>(frontend::RunOptions{}.pauseCount);
    return "Length of one pause count in milliseconds, " + paceRange + "\n" +
           defaultNote(pace / microsPerMilli);
}

std::string scaleHelp() {
    return "First window size: N x " + std::to_string(window::unitWindowWidth) + " by N x " +
           std::to_string(window::unitWindowHeight) + " " +
           defaultNote(window::WindowOptions{}.scale);
}

std::vector<std::string> graphicsChoices() {
    return {std::begin(terminal::graphicsNames), std::end(terminal::graphicsNames)};
}

std::vector<std::string> monitorChoices() {
    return {std::begin(monitorNames), std::end(monitorNames)};
}

// The colour monitor first, then the monochrome ones, in the order F9 steps through them.
std::string monitorHelp() {
    std::string text =
        "Show the screen as a " +
        std::string(monitorNames[static_cast<std::size_t>(window::Monitor::colour)]) +
        " monitor (the default)\nor a ";
    // Starts at 1 because the colour monitor, named above, has to be entry 0 of monitorNames. With
    // four entries the loop writes the last three as "a, b or c".
    for (std::size_t i = 1; i < monitorCount; ++i) {
        if (i > 1) {
            text += i + 1 < monitorCount ? ", " : " or ";
        }
        text += monitorNames[i];
    }
    return text + " monochrome one (F9 steps\nthrough them); dumps stay in colour";
}

void describeProgram(CLI::App& app) {
    app.set_version_flag("--version", std::string("ttt3d ") + TTT3D_VERSION);
    app.get_formatter()->column_width(helpColumn);
    app.footer("A move is three digits and Enter: row, column, board. 231 is row 2, column 3\n"
               "on board 1, the top board.\n"
               "\n"
               "Keys in the window: Escape skips ahead to the next question (the pauses and\n"
               "the music; it is never typed), F2 reads out the position (into the window's\n"
               "title for a few seconds and into --transcript; Ctrl+B in a terminal), F3 gives\n"
               "a hint (into --transcript; Ctrl+T in a terminal), Ctrl+Q quits, F9 steps\n"
               "through the monitors, Alt+Enter or F11 toggles fullscreen, F12 saves the\n"
               "screen, Ctrl+V pastes.");
}

// In the order the help lists them.
void addOptions(CLI::App& app, CommandLine& line) {
    // The options below keep references into line, so it has to outlive the parse. A field whose
    // option is not given keeps its default.
    window::WindowOptions& window = line.window;
    frontend::RunOptions& run = window.run;
    CLI::Option* headless = app.add_flag("--headless", line.headless,
                                         "Run without a window or sound device, on virtual\n"
                                         "time; text, dumps and recording go to files");
    // Without the terminal front end these options do not exist at all, so giving one is refused
    // as unknown and the help does not list them.
    if (terminalFrontEndBuilt()) {
        app.add_flag("--terminal", line.terminal,
                     "Play in this terminal, on real time: the text as\n"
                     "characters, the boards as an image or coloured blocks")
            ->excludes(headless);
        app.add_option_function<std::string>(
               "--terminal-graphics",
               [&line](const std::string& name) { terminal::graphicsByName(name, line.graphics); },
               "How the terminal shows the boards: auto (asks the\n"
               "terminal), kitty, sixel or symbols (default auto)")
            ->type_name("HOW")
            ->check(CLI::IsMember(graphicsChoices()));
    }
    app.add_option("--keys", run.keysFile,
                   "Keystrokes to type, byte by byte (LF or CR is Enter,\n"
                   "BS or DEL is Backspace); headless default: standard\n"
                   "input")
        ->type_name("FILE");
    app.add_option("--transcript", run.outputs.transcript,
                   "Write every text printed to FILE (- for standard\n"
                   "output, the headless default)")
        ->type_name("FILE");
    app.add_option("--dump-dir", run.outputs.dumpDir,
                   "Write the screen as DIR/0001.txt and .png at every\n"
                   "input, pause and the end")
        ->type_name("DIR");
    app.add_option("--audio-out", run.outputs.audioOut,
                   "Record the speaker as 16-bit mono PCM at 44,100 Hz\n"
                   "(- for standard output)")
        ->type_name("FILE.wav");
    // The check refuses every text that pauseCountFromPace refuses, before the value is taken.
    app.add_option_function<std::string>(
           "--pace",
           [&run](const std::string& text) {
               if (const auto pauseCount = frontend::pauseCountFromPace(text)) {
                   run.pauseCount = *pauseCount;
               }
           },
           paceHelp())
        ->type_name("MS")
        ->check(paceValue());
    // scaleValue sees the raw text before CLI11 converts it, so "0x2" is refused here although the
    // conversion would take it.
    app.add_option("--scale", window.scale, scaleHelp())->type_name("N")->check(scaleValue());
    app.add_flag("--fullscreen", window.fullscreen, "Start in fullscreen");
    app.add_flag("--mute", window.mute, "Keep the music's timing but play no sound");
    // The check runs before the callback, so monitorByName gets only names from monitorNames.
    // IsMember has no filter here, so upper and lower case must match too.
    app.add_option_function<std::string>(
           "--monitor",
           [&window](const std::string& name) { window::monitorByName(name, window.monitor); },
           monitorHelp())
        ->type_name("NAME")
        ->check(CLI::IsMember(monitorChoices()));
    app.add_option("--record", run.outputs.keysOut,
                   "Write every key typed to FILE, in the --keys format,\n"
                   "for a replay (- for standard output)")
        ->type_name("FILE");
    // excludes looks an option up by name among those already added, so --keys has to be added
    // before this. The exclusion works both ways, whichever option comes first on the command
    // line.
    CLI::Option* review = app.add_option("--review", line.review,
                                         "Replay the keys FILE headless and write, for each\n"
                                         "move of the player, who could force a win before\n"
                                         "and after it, and a sentence a game")
                              ->type_name("FILE")
                              ->excludes("--keys");
    // Needs the same condition as the adding of --terminal above: excludes throws when the named
    // option was never added.
    if (terminalFrontEndBuilt()) {
        review->excludes("--terminal");
    }
}

// The help or the version on standard output: its status, or after one line on standard error
// machine::writeFailedStatus when it could not be written in full.
int writeAnswer(CLI::App& app, const CLI::ParseError& call) {
    // CLI11 writes into memory first, so that the one write to stdout below can be checked for
    // failure.
    std::ostringstream text;
    const int status = app.exit(call, text, text);
    const std::string answer = text.str();
    // stdout may be buffered, so a full disk can show only at the flush; a complete fwrite alone
    // does not prove that the answer was written.
    if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() ||
        std::fflush(stdout) != 0) {
        frontend::sayError(std::string("cannot write standard output: ") + std::strerror(errno));
        return machine::writeFailedStatus;
    }
    return status;
}

// What the option's value is, in the words of its refusals; empty for an option not known.
std::string valueWordsOf(const CLI::Option& option) {
    const std::string typeName = option.get_type_name();
    // Keeps the part before the validator's description, so "MS:" followed by the range becomes
    // "MS". Without a colon find gives npos and substr keeps the whole name.
    const std::string_view kind = std::string_view(typeName).substr(0, typeName.find(':'));
    if (kind == "NAME") {
        std::string words = "the name of a monitor: ";
        for (std::size_t i = 0; i < monitorCount; ++i) {
            // Unlike monitorHelp this lists entry 0 as well, so the first name goes without a
            // separator and the last one follows " or ".
            words += i == 0 ? "" : i + 1 < monitorCount ? ", " : " or ";
            words += monitorNames[i];
        }
        return words;
    }
    for (const ValueWords& known : valueWords) {
        if (known.typeName == kind) {
            return known.words;
        }
    }
    return {};
}

// The refusal of an option given without its value, as "--pace needs a number of milliseconds
// from 0 to 10"; CLI11's own words for any other mismatch.
std::string mismatchText(const CLI::App& app, const CLI::ArgumentMismatch& mismatch) {
    const std::string text = mismatch.what();
    constexpr std::string_view missingEnd = " missing";
    const std::size_t nameEnd = text.find(':');
    // Only a message with a name before a colon and " missing" at its end is reworded. The size
    // test comes first because the subtraction in compare would wrap around on a shorter text.
    if (nameEnd == std::string::npos || text.size() < missingEnd.size() ||
        text.compare(text.size() - missingEnd.size(), missingEnd.size(), missingEnd) != 0) {
        return text;
    }
    const std::string name = text.substr(0, nameEnd);
    const CLI::Option* option = app.get_option_no_throw(name);
    const std::string words = option != nullptr ? valueWordsOf(*option) : std::string();
    // Without words for the option, as for --terminal-graphics, whose type name HOW is not in
    // valueWords, CLI11's text is kept.
    return words.empty() ? text : name + " needs " + words;
}

// Gives a status when the program is to end now and nullopt when the run goes on.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return writeAnswer(app, e);
    } catch (const CLI::CallForVersion& e) {
        return writeAnswer(app, e);
    } catch (const CLI::ArgumentMismatch& e) {
        frontend::sayError(mismatchText(app, e) + " (see ttt3d --help)");
        // ArgumentMismatch, like the help and version calls, derives from ParseError, so the
        // general handler has to stay last or it would take them all.
        return machine::usageStatus;
    } catch (const CLI::ParseError& e) {
        frontend::sayError(std::string(e.what()) + " (see ttt3d --help)");
        return machine::usageStatus;
    }
    return std::nullopt;
}

} // namespace

// The App lives only for this call; what the parse leaves behind is in line. The options have to
// be added before the parse, which refuses any name it does not know.
std::optional<int> readCommandLine(int argc, char** argv, CommandLine& line) {
    CLI::App app{"3-D tic-tac-toe on a 4x4x4 cube: 76 winning lines, X against the computer's O.",
                 "ttt3d"};
    describeProgram(app);
    addOptions(app, line);
    return parseCommandLine(app, argc, argv);
}

} // namespace ttt3d
