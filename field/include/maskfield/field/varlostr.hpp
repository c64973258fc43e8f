#pragma once
// The string field editor.

#include <cstdint>
#include <string>

#include <maskfield/console/console.hpp>

namespace maskfield {

// Edits `value` (data characters only, not yet laid into the mask) under `mask` at the
// console's cursor, which the caller places on the field's first column, until an exit key whose
// flag (ExitOnUp to ExitOnEsc, codes 1-7) is exactly 1 is pressed. The field must fit on its row
// and the mask needs at least one placeholder. CaseMode 1 upper-cases typed letters, 2
// lower-cases them. On return `value` holds the formatted value (as long as the mask), ExitCode
// the exit key's code (1-7), the colours are 15 on 1 and the cursor is hidden; the result is the
// field's data characters, trimmed. Only the codes 32-126 are typed. A mask or value of more than
// 32767 characters is a FatalError.
std::string VARLOSTR(Console& console, std::string& value, const std::string& mask,
                     const std::int16_t& CaseMode, std::int16_t& ExitCode,
                     const std::int16_t& ExitOnUp, const std::int16_t& ExitOnPgUp,
                     const std::int16_t& ExitOnDown, const std::int16_t& ExitOnPgDn,
                     const std::int16_t& ExitOnEnter, const std::int16_t& ExitOnTab,
                     const std::int16_t& ExitOnEsc);

}  // namespace maskfield
