// SPDX-License-Identifier: MIT
#include "engine/core/QuotedText.h"

#include <cstdio>

namespace engine {

namespace {

bool Printable(unsigned char c) {
  return c >= 0x20 && c < 0x7f;
}

}  // namespace

std::string QuotedText(std::string_view text) {
  std::string quoted = "'";
  for (const unsigned char c : text.substr(0, kMostQuotedChars)) {
    // A backslash is escaped too, so text that already holds \x1b comes out as \x5cx1b and can't
    // be taken for an escaped control byte.
    if (Printable(c) && c != '\\') {
      quoted += static_cast<char>(c);
    } else {
      // Backslash, x, two hex digits and the terminator.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      quoted += escaped;
    }
  }
  quoted += text.size() > kMostQuotedChars ? "'..." : "'";
  return quoted;
}

}  // namespace engine
