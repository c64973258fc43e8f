#pragma once
// Field objects on the console: drawing a field's view at a place on the screen, and the
// blocking edit loop.

#include <maskfield/console/console.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field.hpp>

namespace maskfield {

// Draws `view` with its first column at `row`, `column`, in the view's colours, which stay set,
// and places the cursor as the view says. Only the columns up to the console's last are drawn, so
// that nothing wraps or scrolls: a string field shows its start, and its cursor hides while it
// stands past the last column; a numeric field shows its right end, its cursor on the last column
// drawn. std::invalid_argument for a view that is not UTF-8 or holds a character the screen
// cannot show (a control, or one that would reorder the text).
void DrawField(Console& console, int row, int column, const FieldView& view);
// Only the cursor, as DrawField places it: for a view whose characters and colours are drawn
// already (a key that moved the cursor and changed nothing else).
void PlaceFieldCursor(Console& console, int row, int column, const FieldView& view);

// Edits `field` at the console's cursor, which stands on the field's first column, until an
// enabled exit key ends it: draws the field, waits for a key, hands it over, sounds the bell when
// the field asks for it, and draws again. Ends with the field drawn in its done colours, which
// stay set, and the cursor hidden after it; returns the key that ended the edit. An ended field
// is taken back into editing where it stopped (Field::Resume). A field with no exit key never
// returns.
ExitKey EditOnConsole(Console& console, Field& field);

}  // namespace maskfield
