// How a typed line becomes the answer of an input: pure functions, so the rules can be
// tested without a keyboard.
#pragma once

#include <cstdint>
#include <string_view>

namespace ttt3d::machine {

enum class AnswerStatus { accepted, redo, overflow };

struct TextAnswer {
    AnswerStatus status = AnswerStatus::accepted;
    std::string_view text; // points into the typed line
};

// Blanks at both ends are dropped; a line that begins with a double quote is the text up to
// the closing quote (or the end), and only blanks may follow it; a comma outside quotes asks
// for the line again (redo).
TextAnswer parseTextAnswer(std::string_view typed);

struct IntegerAnswer {
    AnswerStatus status = AnswerStatus::accepted;
    std::int16_t value = 0;
};

// One number: optional sign, digits with an optional fraction, an optional exponent (E or D).
// An empty answer is 0. A fraction is made whole by rounding to the nearest whole number,
// halves away from zero (2.5 is 3, -2.5 is -3). Anything else, a comma included, is redo;
// a whole number outside -32768..32767 is overflow.
IntegerAnswer parseIntegerAnswer(std::string_view typed);

} // namespace ttt3d::machine
