// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Characters of a record that a message quotes at most.
constexpr std::size_t kMostQuotedChars = 80;

/// A record read from a file, fit to quote in a message: in single quotes, its first 80
/// characters with control characters (and bytes past ASCII) written as \xNN, so that neither a
/// huge record nor a terminal's escape sequence reaches the terminal; a longer one ends in "...".
std::string QuotedText(std::string_view text);

}  // namespace engine
