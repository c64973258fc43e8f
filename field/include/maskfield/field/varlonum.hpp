#pragma once
// The numeric field editor: digits are typed right to left against a fixed decimal point.

#include <cstdint>
#include <string>

#include <maskfield/console/console.hpp>

namespace maskfield {

// Sets `before` and `after` to the number of characters before and after the first "." of
// `text` (the whole length and 0 when it has none). The counts are 16-bit: `text` holds at most
// 32767 characters.
void CountPlaces(const std::string& text, std::int16_t& before, std::int16_t& after);

// Edits the number `value` under `mask` (digit places and at most one ".") at the console's
// cursor, which the caller places on the field's first column, until an exit key whose flag
// (ExitOnUp to ExitOnEsc, codes 1-7) is exactly 1 is pressed. Returns the number as text,
// trimmed, with "." where the mask has its point. On return `value` holds that same text for a
// mask with a point, else the field as last shown; ExitCode holds the exit key's code (1-7), the
// colours are 15 on 1 and the cursor is hidden. A mask or value of more than 32767 characters is a
// FatalError.
std::string VARLONUM(Console& console, std::string& value, const std::string& mask,
                     std::int16_t& ExitCode, const std::int16_t& ExitOnUp,
                     const std::int16_t& ExitOnPgUp, const std::int16_t& ExitOnDown,
                     const std::int16_t& ExitOnPgDn, const std::int16_t& ExitOnEnter,
                     const std::int16_t& ExitOnTab, const std::int16_t& ExitOnEsc);

}  // namespace maskfield
