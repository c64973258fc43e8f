#pragma once
// The colours of a field: while it is edited, and once the edit has ended. VARLOSTR and VARLONUM
// take theirs from FieldFore and FieldBack, the only state they share with their caller; every
// other field takes its colours from its options.

#include <cstdint>
#include <stdexcept>
#include <string>

#include <maskfield/console/screen_model.hpp>

namespace maskfield {

// The colours VARLOSTR and VARLONUM edit in, as the caller set them.
inline std::int16_t FieldFore = 1;
inline std::int16_t FieldBack = 15;

// A foreground and a background colour as Console::SetLook takes them, either Colour::Default
// for the terminal's own; and the attributes that go with them (reverse, underline, blink...).
struct Colours {
  Colour fore = 7;
  Colour back = 0;
  CellAttributes attributes = {};
  constexpr bool operator==(const Colours&) const = default;
};

// The colours of PC colour numbers as Console::SetColours takes them: foreground 0-31 (16 and up
// the same colours blinking), background 0-15 taken modulo 8; anything else is
// std::invalid_argument.
constexpr Colours PcColours(int fore, int back) {
  if (fore < 0 || fore > 31 || back < 0 || back > 15) {
    throw std::invalid_argument("the colours " + std::to_string(fore) + " on " +
                                std::to_string(back) + " are not 0-31 on 0-15");
  }
  return Colours{fore % 16, back % 8, CellAttributes{.blink = fore >= 16}};
}

// The terminal's own colours, as its theme has them.
inline constexpr Colours kTerminalColours{Colour::Default, Colour::Default};

// Blue on light grey: a field while it is edited, as VARLOSTR shows FieldFore 1 on FieldBack 15.
inline constexpr Colours kFieldColours{1, 7};
// Bright white on blue: a field once its edit has ended.
inline constexpr Colours kDoneColours{15, 1};

}  // namespace maskfield
