#pragma once
// The screens on which users type masks of their own: a list of examples above the entry field.

#include <maskfield/console/console.hpp>

namespace maskfield {

// Clears rows 4 to 20 and lists the masks the string editor understands. Row 2 keeps the title
// of the last test screen.
void WriteStringFormatEntryScreen(Console& console);

// Clears rows 4 to 20, titles row 2 and lists the numeric masks.
void WriteNumericFormatEntryScreen(Console& console);

}  // namespace maskfield
