#pragma once
// A colour of the screen: one of the 16 PC colours (0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 light grey, 8-15 their bright twins), or Colour::Default, the terminal's
// own foreground or background, whatever its theme.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace maskfield {

class Colour {
 public:
  // The terminal's own colour.
  static const Colour Default;

  // PC colour `pc`, 0-15; implicit, so that a number stands for its colour (`Colours{1, 15}`).
  // Anything else is std::invalid_argument (a compile error in a constant expression).
  constexpr Colour(int pc) : value_(Checked(pc)) {}  // NOLINT(google-explicit-constructor)

  constexpr bool is_default() const { return value_ == kDefault; }
  // The PC colour number 0-15; `fallback` for Colour::Default.
  constexpr int pc(int fallback) const { return is_default() ? fallback : value_; }
  // 8-15.
  constexpr bool bright() const { return !is_default() && value_ >= 8; }
  constexpr bool operator==(const Colour&) const = default;

 private:
  static constexpr std::uint8_t kDefault = 16;
  struct DefaultTag {};
  constexpr explicit Colour(DefaultTag) : value_(kDefault) {}
  static constexpr std::uint8_t Checked(int pc) {
    if (pc < 0 || pc > 15) {
      throw std::invalid_argument("the colour " + std::to_string(pc) + " is not a PC colour 0-15");
    }
    return static_cast<std::uint8_t>(pc);
  }
  std::uint8_t value_;
};

inline constexpr Colour Colour::Default{Colour::DefaultTag{}};

}  // namespace maskfield
