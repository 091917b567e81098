/*
 * Saves a fixed set of class-wide variables as pairs of name and text, and puts them back. Two
 * tables tie each name to closures over the live variable: a capture walks one table, while Check
 * and Restore look names up in both. Check makes the same tests as Restore without writing, so
 * calling it first keeps a bad list from being half restored.
 */
#include "app/SharedStart.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "engine/core/NumberText.h"
#include "engine/core/QuotedText.h"
#include "hud/ComboHud.h"
#include "hud/FuelStages.h"
#include "menus/UpgradeEffects.h"
#include "run/FlipCounter.h"
#include "state/PlayerControls.h"

namespace game::SharedStart {

namespace {

// A class-wide variable by name, written as a number in its shortest form, which reads back
// exactly.
struct Variable {
  const char* name;
  std::function<std::string()> read;
  std::function<void(const std::string&)> write;
  std::function<bool(const std::string&)> fits;
};

// A finite number of the type: a value that is not a number would reach the physics.
template <class Number>
bool Fits(const std::string& text, Number& value) {
  return engine::ReadNumber(text, value) && std::isfinite(static_cast<double>(value));
}

template <class Number>
Number Parse(const std::string& text) {
  Number value{};
  if (!Fits(text, value)) {
    throw std::invalid_argument(engine::QuotedText(text) + " is not a finite number");
  }
  return value;
}

// The closures hold the variable by reference, so it must outlive the table row. For a bool, true
// is written as 1, and any non-zero whole number reads back as true.
template <class T>
Variable Of(const char* name, T& variable) {
  // Flags and the device are kept as whole numbers.
  using Number = std::conditional_t<std::is_floating_point_v<T>, T, int>;
  return {name, [&variable] { return engine::NumberText(static_cast<Number>(variable)); },
          [&variable](const std::string& text) { variable = static_cast<T>(Parse<Number>(text)); },
          [](const std::string& text) {
            // Parsed into a throwaway of the variable's own number type, so testing a text changes
            // nothing.
            Number value{};
            return Fits(text, value);
          }};
}

// Names must be unique across both tables: Find searches this one first and would hide a second
// use.
const Variable kShared[] = {
    Of("ComboShown", ComboHud::ComboShown),
    Of("FlipCombo", FlipCounter::FlipCombo),
    Of("ThrustOn", FuelStages::ThrustOn),
    Of("LastDevice", PlayerControls::LastDevice),
};

const Variable kUpgrades[] = {
    Of("FirstStageAcceleration", UpgradeEffects::FirstStageAcceleration),
    Of("SecondStageAcceleration", UpgradeEffects::SecondStageAcceleration),
    Of("ThirdStageAcceleration", UpgradeEffects::ThirdStageAcceleration),
    Of("TopDriveSpeed", UpgradeEffects::TopDriveSpeed),
    Of("FirstStageCapacity", UpgradeEffects::FirstStageCapacity),
    Of("SecondStageCapacity", UpgradeEffects::SecondStageCapacity),
    Of("ThirdStageCapacity", UpgradeEffects::ThirdStageCapacity),
};

// N comes from the table itself, so a new row is captured with no change here, in table order.
template <size_t N>
Values Capture(const Variable (&variables)[N]) {
  Values values;
  for (const Variable& variable : variables) values.emplace_back(variable.name, variable.read());
  return values;
}

const Variable* Find(const std::string& name) {
  for (const Variable& variable : kShared) {
    if (name == variable.name) return &variable;
  }
  for (const Variable& variable : kUpgrades) {
    if (name == variable.name) return &variable;
  }
  return nullptr;
}

// Turns Find's null into an exception, so callers can use the result directly.
const Variable& Named(const std::string& name) {
  const Variable* variable = Find(name);
  if (!variable) {
    throw std::invalid_argument("no class-wide value is named " + engine::QuotedText(name));
  }
  return *variable;
}

}  // namespace

Values CaptureShared() {
  return Capture(kShared);
}

Values CaptureUpgrades() {
  return Capture(kUpgrades);
}

// Variables the list leaves out are not reported; an empty list passes.
void Check(const Values& values) {
  for (const auto& [name, text] : values) {
    if (!Named(name).fits(text)) {
      throw std::invalid_argument(engine::QuotedText(text) + " is not a finite number");
    }
  }
}

// Each text is parsed before its variable is assigned, so a refused one leaves that variable as it
// was, with earlier entries already written. If a name comes twice, the later value stays.
void Restore(const Values& values) {
  for (const auto& [name, text] : values) Named(name).write(text);
}

}  // namespace game::SharedStart
