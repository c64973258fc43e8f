#pragma once
// The colours of a field: while it is edited, FieldFore on FieldBack, the only state the editors
// share with their caller; once the edit has ended, kDoneColours, the demonstration screen's own
// colours, in which the editors leave the field and which they leave set.

#include <cstdint>

namespace maskfield {

inline std::int16_t FieldFore = 1;
inline std::int16_t FieldBack = 15;

// A foreground and a background colour as Console::SetColours takes them: foreground 0-31 (16
// and up blink), background 0-15.
struct Colours {
  int fore = 15;
  int back = 1;
  constexpr bool operator==(const Colours&) const = default;
};

// Bright white on blue: a field once its edit has ended.
inline constexpr Colours kDoneColours{15, 1};

// FieldFore on FieldBack as they stand now.
inline Colours SharedFieldColours() {
  return {FieldFore, FieldBack};
}

}  // namespace maskfield
