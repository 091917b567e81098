#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// Numbers as text and back, the same way on every build. The browser build's C++ library has
// no floating-point std::to_chars or std::from_chars; there, printf and strtod stand in.

/// Text that reads back as exactly the same value: the shortest such text where the library
/// has one, else enough digits (9 for a float, 17 for a double).
std::string ExactText(float value);
std::string ExactText(double value);
/// The value rounded to a number of decimals ("3.14").
std::string FixedText(double value, int decimals);
/// True when the whole word is a decimal number, read into `value`; a leading '+', spaces and
/// hexadecimal are refused, as std::from_chars refuses them.
bool ReadDecimal(std::string_view word, double& value);
bool ReadDecimal(std::string_view word, float& value);

/// Whole numbers and floating-point ones alike, the latter as ExactText writes them.
template <class Number>
std::string NumberText(Number value) {
  if constexpr (std::is_floating_point_v<Number>) {
    return ExactText(value);
  } else {
    char text[24];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
  }
}

/// True when the whole word is a number of the type, read into `value`.
template <class Number>
bool ReadNumber(std::string_view word, Number& value) {
  if constexpr (std::is_floating_point_v<Number>) {
    return ReadDecimal(word, value);
  } else {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
  }
}

}  // namespace engine
