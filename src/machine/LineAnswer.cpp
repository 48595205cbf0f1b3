/*
 * Reads a typed line as text or as a whole number, and says whether the answer stands or the line
 * must be typed again. Both parsers drop outer spaces first and keep no state. A text answer is a
 * view into the caller's line, so it lasts only as long as that line does.
 */
#include "machine/LineAnswer.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace ttt3d::machine {

namespace {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

TextAnswer parseTextAnswer(std::string_view typed) {
    const std::string_view s = trimBlanks(typed);
    if (!s.empty() && s.front() == '"') {
        const std::size_t close = s.find('"', 1);
        if (close == std::string_view::npos) {
            return {AnswerStatus::accepted, s.substr(1)};
        }
        // Spaces may follow the closing quote, so "a,b" with spaces after it gives a,b, while "a"
        // b is redo.
        if (!trimBlanks(s.substr(close + 1)).empty()) {
            return {AnswerStatus::redo, {}};
        }
        return {AnswerStatus::accepted, s.substr(1, close - 1)};
    }
    if (s.find(',') != std::string_view::npos) {
        return {AnswerStatus::redo, {}};
    }
    return {AnswerStatus::accepted, s};
}

IntegerAnswer parseIntegerAnswer(std::string_view typed) {
    const std::string_view s = trimBlanks(typed);
    if (s.empty()) {
        return {AnswerStatus::accepted, 0};
    }
    // Check the shape by hand: strtod alone would take "inf", hex and trailing text.
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') {
        ++i;
    }
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point are counted together, so 5. and .5 pass while a lone sign
    // or point is redo.
    if (digits == 0) {
        return {AnswerStatus::redo, 0};
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return {AnswerStatus::redo, 0};
        }
    }
    // The length limit leaves room in the buffer for the terminator.
    if (i != s.size() || s.size() > 255) {
        return {AnswerStatus::redo, 0};
    }
    char buffer[256];
    for (std::size_t k = 0; k < s.size(); ++k) {
        // strtod knows no D exponent, so 1D3 is handed over as 1e3 and gives 1000.
        buffer[k] = (s[k] == 'd' || s[k] == 'D') ? 'e' : s[k];
    }
    buffer[s.size()] = '\0';
    const double value = std::round(std::strtod(buffer, nullptr));
    // The range is tested after rounding: 32767.4 is accepted as 32767, 32767.5 becomes 32768 and
    // overflows. An infinity from a huge exponent fails here too, before the cast.
    if (!(value >= -32768.0 && value <= 32767.0)) {
        return {AnswerStatus::overflow, 0};
    }
    return {AnswerStatus::accepted, static_cast<std::int16_t>(value)};
}

} // namespace ttt3d::machine
