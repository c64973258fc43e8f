#pragma once
// The blocking edit loop over a field's core, which VARLOSTR, VARLONUM, EditString, EditNumber
// and the field objects' EditOnConsole share.

#include <cstdint>
#include <functional>
#include <string>

#include <maskfield/console/console.hpp>
#include <maskfield/field/internal/field_core.hpp>

namespace maskfield {

// Edits `core` at the console's cursor, which stands on the field's first column, until an
// enabled exit key ends it: draws the field, waits for a key, hands it to `handle` (which passes
// it to the core and reacts to the outcome), sounds the bell when the outcome asks for it, and
// draws again. Ends with the field drawn in its done colours, which stay set, and the cursor
// hidden after it; returns the key that ended the edit. An ended core is resumed first.
ExitKey EditCoreOnConsole(Console& console, FieldCore& core,
                          const std::function<KeyOutcome(const std::string& key)>& handle);

// EditCoreOnConsole for the editors that keep a caller's variable: `value` holds the field as
// shown from the start and after every key, and the edited value's argument at the end;
// `exit_code` the code of the key that ended the edit. Returns the core's text.
std::string EditCallersValue(Console& console, FieldCore& core, std::string& value,
                             std::int16_t& exit_code);

}  // namespace maskfield
