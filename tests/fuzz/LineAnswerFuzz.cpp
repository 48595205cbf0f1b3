// The typed-line parser on any line: both answers of every line, and what they promise.
#include "machine/LineAnswer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);

    const ttt3d::machine::TextAnswer text = ttt3d::machine::parseTextAnswer(typed);
    // The answer is a view of the typed line: outside it, it would read freed or foreign
    // memory once the line is gone.
    if (!text.text.empty() && (text.text.data() < typed.data() ||
                               text.text.data() + text.text.size() > typed.data() + typed.size())) {
        std::abort();
    }

    const ttt3d::machine::IntegerAnswer number = ttt3d::machine::parseIntegerAnswer(typed);
    if (number.status != ttt3d::machine::AnswerStatus::accepted && number.value != 0) {
        std::abort();
    }
    return 0;
}
