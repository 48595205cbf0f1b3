// The player's requests: a skip cuts every wait short until the next input, a quit ends the
// program, a readout is answered and changes nothing else; none is ever typed into a line.
#include "support/TestHost.h"

#include <gtest/gtest.h>

namespace ttt3d::machine {
namespace {

using test::TestMachine;

constexpr std::string_view tune = "MBL12T128O3CDEFGABFEDCBADO4C";
constexpr Micros note = 156'250; // L12 T128
constexpr Micros skipAt = 400'000;

// Everything the machine waits for, one after the other: the tune and a second one that waits
// for room in the queue, a pause, a beep, a foreground note.
void busyStretch(Machine& m) {
    m.graphics.playMusic(tune);
    m.graphics.playMusic(tune);
    m.pause(2000);
    m.beeper.beep();
    m.graphics.playMusic("MFT120L4O2A");
}

TEST(Waits, SkipAheadEndsTheWaitAndEveryLaterOneUntilInputAndStopsTheMusic) {
    // Where the skip falls: in the queue's wait for room, or in the pause after it.
    for (const Micros at : {skipAt, 11 * note + 500'000}) {
        TestMachine t("42\n");
        t.host.requestAt(at, Request::skipAhead);
        busyStretch(*t.machine);
        EXPECT_EQ(t.host.now(), at) << "nothing after the skip waits";
        EXPECT_EQ(t.host.silencedAt, at) << "the music stops at the skip";
        EXPECT_EQ(t.host.tones.size(), t.host.tonesAtSilence) << "nothing sounds while skipping";
        EXPECT_EQ(t.machine->music.queued(), 0);

        const std::size_t tonesBefore = t.host.tones.size();
        EXPECT_EQ(t.machine->console.inputInteger(""), 42) << "the skip was not typed";
        // Asking for input ended the skip: all waits and sounds are back.
        busyStretch(*t.machine);
        // The pause ends while the two tunes still play; the beep waits for them.
        EXPECT_EQ(t.host.now(), at + 30 * note + beepLength + 500'000);
        EXPECT_EQ(t.host.tones.size(), tonesBefore + 32);
    }
}

TEST(Waits, ASkipMadeAtAPromptSkipsNothingAfterIt) {
    TestMachine t("ab\n");
    t.host.requestAt(0, Request::skipAhead);
    t.machine->graphics.playMusic(tune);
    EXPECT_EQ(t.machine->console.inputLine(""), "ab");
    EXPECT_EQ(t.host.silencedAt, -1) << "the music plays on";
    t.machine->pause(1000);
    EXPECT_EQ(t.host.now(), 1000 * defaultPauseCount);
}

TEST(Waits, QuitEndsTheProgramWithStatus0WhereverItIsMade) {
    {
        TestMachine t;
        t.host.requestAt(skipAt, Request::quit);
        EXPECT_EQ(t.run(busyStretch), 0);
        EXPECT_EQ(t.host.now(), skipAt);
        EXPECT_EQ(t.host.silencedAt, skipAt) << "the music stops";
    }
    {
        // At a prompt, with part of a line typed and no more keys coming: the quit, not the
        // keys running out, ends the program.
        TestMachine t("12");
        t.host.requestAt(0, Request::quit);
        EXPECT_EQ(t.run([](Machine& m) { m.console.inputLine("Which box [RCB]"); }), 0);
        EXPECT_EQ(t.row(1), "Which box [RCB]?");
    }
}

// Says the clock at the moment of the request.
void sayTime(void* context, Readout& readout) {
    readout.say(std::to_string(static_cast<const Host*>(context)->now()));
}

TEST(Waits, AReadoutIsAnsweredWhereverItIsMadeAndEveryWaitAndSoundStaysAsWithout) {
    TestMachine without("42\n");
    busyStretch(*without.machine);
    EXPECT_EQ(without.machine->console.inputInteger(""), 42);
    TestMachine t("\x02"
                  "42\n");
    t.machine->readout.install(&sayTime, &t.host);
    t.machine->hint.install(&sayTime, &t.host);
    // In the queue's wait for room and in the pause; a hint is answered as a readout is.
    constexpr Micros inPause = 11 * note + 500'000;
    t.host.requestAt(skipAt, Request::hint);
    t.host.requestAt(inPause, Request::readout);
    busyStretch(*t.machine);
    EXPECT_EQ(t.host.now(), without.host.now());
    // At the prompt: made there, and as a key of the keys.
    t.host.requestAt(t.host.now(), Request::readout);
    EXPECT_EQ(t.machine->console.inputInteger(""), 42) << "no readout was typed";
    const std::string atPrompt = std::to_string(without.host.now()) + "\n";
    EXPECT_EQ(t.host.readouts,
              (std::vector<std::string>{std::to_string(skipAt) + "\n",
                                        std::to_string(inPause) + "\n", atPrompt, atPrompt}));
    EXPECT_EQ(t.host.now(), without.host.now());
    EXPECT_EQ(t.host.tones, without.host.tones);
    EXPECT_EQ(t.host.silencedAt, -1) << "nothing was silenced";
    EXPECT_EQ(t.host.transcript, without.host.transcript) << "the readout is not printed";
    EXPECT_EQ(t.row(1), without.row(1));
}

} // namespace
} // namespace ttt3d::machine
