// ttt3d --review: the moves it judges are the moves the same keys make in a headless game.
#include "support/FileText.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace ttt3d {
namespace {

// Splits at each newline. A newline at the very end adds no empty last entry, and empty text gives
// an empty list.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Review, JudgesTheMovesTheGameMadeInTheFormOfItsLines) {
    const test::TempFolder folder("review");
    const auto played = test::runTtt3d(folder.path(), "--headless --keys '" + test::threeGamesKeys +
                                                          "' --transcript transcript.txt");
    ASSERT_EQ(played.status, 0) << played.err;
    // The player's moves that the game took: the prompt's answer followed by the thinking.
    std::vector<std::string> taken;
    const auto transcript =
        linesOf(test::readFile(std::filesystem::path(folder.path()) / "transcript.txt"));
    int game = 0;
    // Stops one line early because each prompt is judged by the line after it. An answer not
    // followed by the thinking line is left out.
    for (std::size_t i = 0; i + 1 < transcript.size(); ++i) {
        if (transcript[i] == "Hit [ENTER] to start?") {
            ++game;
        } else if (transcript[i].starts_with("Which box [RCB]? ") &&
                   transcript[i + 1].starts_with(" I'm thinking")) {
            // The prompt is 17 characters long with its last space, so "Which box [RCB]? 231" in
            // the first game becomes "Game 1 231".
            taken.push_back("Game " + std::to_string(game) + " " + transcript[i].substr(17));
        }
    }

    const auto review = test::runTtt3d(folder.path(), "--review '" + test::threeGamesKeys + "'");
    ASSERT_EQ(review.status, 0) << review.err;
    EXPECT_EQ(review.err, "");
    // Only X's win before the move and O's win after it carry a box, and "won" can stand only
    // after. Groups 1 and 2 are the game and the box; the move's own number is matched but not
    // compared.
    const std::regex moveLine("Game ([0-9]+), move [0-9]+: X took ([1-4]{3}); before: "
                              "(X wins \\([1-4]{3}\\)|O wins|draw|unknown); after: "
                              "(O wins \\([1-4]{3}\\)|X wins|draw|unknown|won)");
    const std::regex gameLine("Game [0-9]+: .+\\.");
    std::vector<std::string> judged;
    int sentences = 0;
    const auto lines = linesOf(review.out);
    ASSERT_FALSE(lines.empty());
    // The last line is left to the timing check below. Any other line that is not a move must be a
    // game's closing sentence.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::smatch match;
        if (std::regex_match(lines[i], match, moveLine)) {
            judged.push_back("Game " + match[1].str() + " " + match[2].str());
        } else {
            EXPECT_TRUE(std::regex_match(lines[i], gameLine)) << lines[i];
            ++sentences;
        }
    }
    // Both lists keep the order of play, so a missing, extra or swapped move fails here.
    EXPECT_EQ(judged, taken);
    EXPECT_EQ(sentences, 3);
    // The time differs from run to run, so only its form is checked.
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("Reviewed in [0-9]+\\.[0-9]{2} s")))
        << lines.back();
}

TEST(Review, RefusesAFileAsTheKeysOptionDoes) {
    const test::TempFolder folder("review-refused");
    // This run supplies the expected error text, so the two options are held to the same wording,
    // whatever it is.
    const auto keys = test::runTtt3d(folder.path(), "--headless --keys missing.keys");
    const auto review = test::runTtt3d(folder.path(), "--review missing.keys");
    EXPECT_EQ(keys.status, 2);
    EXPECT_EQ(review.status, keys.status);
    EXPECT_EQ(review.err, keys.err);
    EXPECT_EQ(review.out, "");
}

} // namespace
} // namespace ttt3d
