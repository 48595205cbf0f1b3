// The advice for each machine error, and the end it leads to.
#include "game/private/ErrorTrap.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ttt3d {
namespace {

using test::GameHarness;

// Runs the trap once per error number and compares the screen saved at the end of the run, row by
// row. The expected texts are cut where the 40-column screen wraps them, even inside a word: error
// 53 breaks "drive" after its d, the 40th character.
TEST(ErrorTrap, EachNumberGetsItsAdvice) {
    const struct {
        int number;
        std::vector<std::string> rows; // what stands from row 1, then the cursor row
        int cursorRow;
    } cases[] = {
        {53,
         {" Seems like you have the wrong disk in d", "rive 'A`", "Please double check it."},
         6},
        {61,
         {"Opps... Your disk space is full, please", "make",
          " sure you have the right diskette in dri", "ve 'A`",
          " or you have to erase some data from the", " diskette",
          " in drive 'A` before you could save any", "more data on it."},
         11},
        {70,
         {" Diskette write protection notch is cove", "red and I can",
          "not record your score unless you remove", "it."},
         7},
        {71,
         {" Drive 'A` is not ready, please insert t", "he right",
          "diskette in, or make sure the drive door", " is closed."},
         7},
        {73, {" Advanced BASIC is required. Please load", " BASICA and rerun"}, 3},
        {72,
         {"", "UNEXPECTED error number [ 72 ]", "", "Please look it up in your basic manual",
          " in Appendix A."},
         6},
    };
    // Each case ends its run inside the trap with status 0, so each gets a harness of its own. The
    // graphics screen is set up first because the trap must bring its advice out from there.
    for (const auto& c : cases) {
        GameHarness h;
        h.t.machine->graphics.setGraphicsMode();
        h.t.machine->console.hideKeyLine();
        EXPECT_EQ(h.run([&](GameSession& s) { errorTrap(s.machine, c.number); }), 0);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(h.t.host.finalRows.at(i), c.rows[i]) << c.number << " row " << i + 1;
        }
        // The advice must stop where the case says. For error 53, three rows of text leave index 3
        // (row 4) blank, and the cursor row 6 is index 5; for 72 both checks meet at index 5.
        EXPECT_EQ(h.t.host.finalRows.at(c.rows.size()), "") << c.number;
        EXPECT_EQ(h.t.host.finalRows.at(static_cast<std::size_t>(c.cursorRow) - 1), "") << c.number;
    }
}

} // namespace
} // namespace ttt3d
