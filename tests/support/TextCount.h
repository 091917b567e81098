#pragma once

#include <string>

namespace testing_support {

/// How many times a part occurs in a text (a message repeated, say), overlaps included.
inline int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace testing_support
