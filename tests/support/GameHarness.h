// Running the game, or a piece of it, on a test machine.
#pragma once

#include "board/LineTable.h"
#include "game/GameSession.h"
#include "support/TestHost.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

namespace ttt3d::test {

struct GameHarness {
    explicit GameHarness(std::string keys = "")
        : t(std::move(keys)), session(std::make_unique<GameSession>(*t.machine)) {
        // As start-up leaves it: row 25 is free for the dialogue.
        t.machine->console.hideKeyLine();
    }

    // Runs a piece of the game until it returns or the program ends; the exit status, or -1
    // when it returned.
    template <class Body>
    int run(Body body) {
        try {
            body(*session);
        } catch (const machine::ProgramEnd& end) {
            return end.status;
        }
        return -1;
    }

    // A graphics screen with a built line table and the Board as given: 'X', 'O' or '.' for
    // boxes 1..64.
    void setUpBoard(std::string_view boxes) {
        session->machine.graphics.setGraphicsMode();
        session->store.clear();
        buildLineTable(session->store);
        for (int box = 1; box <= 64; ++box) {
            const char c = boxes[box - 1];
            session->store.board(box) = c == 'X' ? playerMark : c == 'O' ? computerMark : emptyBox;
        }
    }

    int countTranscript(std::string_view line) const {
        return static_cast<int>(
            std::count(t.host.transcript.begin(), t.host.transcript.end(), std::string(line)));
    }
    int beeps() const {
        return static_cast<int>(
            std::count_if(t.host.tones.begin(), t.host.tones.end(),
                          [](const ToneEvent& e) { return e.hertz == machine::beepHertz; }));
    }

    TestMachine t;
    std::unique_ptr<GameSession> session;
};

// A key source that plays: answers each question from the screen, and moves into the
// lowest-numbered free box.
struct AutoPlayer {
    GameHarness& harness;
    const char* name = "Ann";
    int levels[8] = {2, 1, 2, 1, 2, 1, 2, 1};
    int gamesToPlay = 3;
    int games = 0;

    std::string operator()() {
        const machine::ScreenState& s = harness.t.machine->screen;
        const auto rows = TestHost::rows(s);
        const std::string& current = rows.at(s.cursorRow - 1);
        GameSession& g = *harness.session;
        if (current.find("What is your name?") != std::string::npos) {
            return std::string(name) + "\n";
        }
        if (current.find("Which box [RCB]?") != std::string::npos) {
            for (int box = 1; box <= 64; ++box) {
                if (g.store.board(box) == emptyBox) {
                    const BoxPosition p = boxPosition(static_cast<std::int16_t>(box));
                    return std::to_string(p.row) + std::to_string(p.column) +
                           std::to_string(p.board) + "\n";
                }
            }
        }
        if (current.find("Which one would you like?") != std::string::npos) {
            return std::to_string(levels[games % 8]) + "\n";
        }
        if (current.find("Hit [ENTER] to start?") != std::string::npos) {
            return "\n";
        }
        if (s.cursorRow >= 2 && rows.at(s.cursorRow - 2).find("Do you need instructions") == 0) {
            return "n\n";
        }
        if (s.cursorRow >= 2 && rows.at(s.cursorRow - 2).find(" Do you want to play again") == 0) {
            ++games;
            return games < gamesToPlay ? "y\n" : "n\n";
        }
        return "";
    }
};

// The Board of boxes 1..64 ('X', 'O' or '.'), with the given boxes marked.
inline std::string boardWith(std::initializer_list<int> xs, std::initializer_list<int> os) {
    std::string boxes(64, '.');
    for (const int box : xs) {
        boxes[static_cast<std::size_t>(box - 1)] = 'X';
    }
    for (const int box : os) {
        boxes[static_cast<std::size_t>(box - 1)] = 'O';
    }
    return boxes;
}

} // namespace ttt3d::test
