#pragma once
// Frame helpers: blanking blocks of rows, boxes, centred lines and the title frame. They write in
// the colours in force and check none of their arguments.

#include <string_view>

#include <maskfield/console/console.hpp>

namespace maskfield {

// Blanks columns left to right - 1 of rows top to bottom (note the order: rows first).
void ClearArea(Console& console, int top, int bottom, int left, int right);
// A box with its corners at columns left and right of rows top and bottom (columns first). The
// top row ends in a line break, so top must be at most 23 (a line break on row 24 or 25
// scrolls); the bottom-right corner may stand at row 25, column 80.
void DrawDoubleBox(Console& console, int left, int top, int right, int bottom);
// The same with single lines; its bottom-right corner also ends in a line break, so bottom must
// be at most 23.
void DrawSingleBox(Console& console, int left, int top, int right, int bottom);
// Blanks columns 3-78 of `row` and writes `text` (at most 78 characters) centred on it.
void CenterLine(Console& console, std::string_view text, int row);
// The date at row 2, column 4, `version` at row 2, column 65, `banner` (at most 78 characters)
// centred on row 24, the screen border and the message box (rows 21-23). The program passes its
// own texts.
void DrawTitleFrame(Console& console, std::string_view version, std::string_view banner);
// Blanks from the cursor to column 78 and puts the cursor back.
void ClearToLineEnd(Console& console);

}  // namespace maskfield
