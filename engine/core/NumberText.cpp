/*
 * Turns floating-point numbers into text and back through two helpers, Shortest and Read, each
 * written twice: over the charconv calls where the library has them, else over snprintf and
 * strtod. The public functions just pick the type and digit count, except FixedText, which uses
 * snprintf in both builds.
 */
#include "engine/core/NumberText.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

#if defined(__cpp_lib_to_chars)
template <class Number>
std::string Shortest(Number value, int) {
  char text[40];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <class Number>
bool Read(std::string_view word, Number& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}
#else
template <class Number>
std::string Shortest(Number value, int digits) {
  char text[40];
  // With 9 digits 0.1f comes out as 0.100000001, longer than the shortest form but read back as
  // the same float.
  const int length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
  return std::string(text, static_cast<size_t>(length));
}

template <class Number>
bool Read(std::string_view word, Number& value) {
  const bool refused = word.empty() || word.front() == '+' || std::isspace(word.front()) ||
                       word.find_first_of("xX") != std::string_view::npos;
  if (refused) return false;
  const std::string text(word);
  char* end = nullptr;
  if constexpr (sizeof(Number) == sizeof(float)) {
    // Parsed straight to float, since going through double could round twice.
    value = std::strtof(text.c_str(), &end);
  } else {
    value = std::strtod(text.c_str(), &end);
  }
  return end == text.c_str() + text.size();
}
#endif

}  // namespace

std::string ExactText(float value) {
  return Shortest(value, 9);
}

std::string ExactText(double value) {
  return Shortest(value, 17);
}

std::string FixedText(double value, int decimals) {
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<size_t>(length), '\0');
  // The first call only measured; the extra byte is the terminator, which lands on the string's
  // own.
  std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
  return text;
}

bool ReadDecimal(std::string_view word, double& value) {
  return Read(word, value);
}

bool ReadDecimal(std::string_view word, float& value) {
  return Read(word, value);
}

}  // namespace engine
