#include "frontend/Pace.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace ttt3d::frontend {

namespace {

constexpr double microsPerMilli = 1000.0;

// strtod alone would also take a sign, an exponent, "nan", "inf", hexadecimal and leading
// spaces.
bool plainDecimal(std::string_view text) {
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

} // namespace

std::optional<machine::Micros> pauseCountFromPace(std::string_view text) {
    if (!plainDecimal(text)) {
        return std::nullopt;
    }
    // The program sets no locale: the point is the decimal point.
    const std::string terminated(text);
    const double ms = std::strtod(terminated.c_str(), nullptr);
    if (ms > slowestPaceMillis) {
        return std::nullopt;
    }
    return static_cast<machine::Micros>(std::lround(ms * microsPerMilli));
}

} // namespace ttt3d::frontend
