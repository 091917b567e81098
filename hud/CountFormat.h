#pragma once

#include <cstdint>
#include <string>

namespace game {

/// A number as every number label shows it (the CountFormat pattern): a whole number with its
/// thousands grouped by commas, as 12,345 or -22.
std::string FormatCount(int value);
/// The same for the 64-bit scores of a leaderboard.
std::string FormatCount(std::int64_t value);
/// A float rounded to the nearest whole number (halves away from zero), then shown as above.
std::string FormatCount(float value);

}  // namespace game
