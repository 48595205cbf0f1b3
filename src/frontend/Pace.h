// The pace of a run as the command line (--pace MS) and the page's address (?pace=MS) give it:
// the length of one pause count, in milliseconds.
#pragma once

#include "machine/Host.h"

#include <optional>
#include <string_view>

namespace ttt3d::frontend {

// The slowest pace a run takes, in milliseconds a pause count; the fastest is 0.
inline constexpr int slowestPaceMillis = 10;

// The pause count, rounded to the microsecond, for a pace of 0 to slowestPaceMillis written in
// decimal form: digits with at most one point among them, nothing else. Nothing for any other
// text (a sign, an exponent, "nan", "inf", hexadecimal, spaces, a pace above slowestPaceMillis), so
// that every pace either means what it says or is refused.
std::optional<machine::Micros> pauseCountFromPace(std::string_view text);

} // namespace ttt3d::frontend
