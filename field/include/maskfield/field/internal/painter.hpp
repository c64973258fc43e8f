#pragma once
// Drawing one field at one place on the console, again and again: what DrawField does, kept
// ready for the loops that draw after every key.

#include <algorithm>
#include <string_view>

#include <maskfield/console/console.hpp>
#include <maskfield/console/screen_model.hpp>
#include <maskfield/field/field.hpp>

namespace maskfield {

// The part of the field that fits between `column` and column 80: writing past column 80 would
// wrap onto the next row, and the cursor cannot stand there.
struct Visible {
  std::string_view text;
  int shift = 0;  // the field's columns left out on the left
};
inline Visible VisiblePart(const FieldView& view, int column) {
  const std::size_t room = std::size_t(kColumns + 1 - column);
  Visible visible{view.text};
  if (visible.text.size() > room) {
    if (view.keeps_right_end) {
      visible.shift = int(visible.text.size() - room);
      visible.text.remove_prefix(visible.text.size() - room);
    } else {
      visible.text = visible.text.substr(0, room);
    }
  }
  return visible;
}

// Draws one field at one place, again and again. The view is the core's, in code page 437.
class Painter {
 public:
  Painter(Console& console, int row, int column) : console_(console), row_(row), column_(column) {}

  void Draw(const FieldView& view) {
    const Visible visible = VisiblePart(view, column_);
    console_.SetLook(view.colours.fore, view.colours.back, view.colours.attributes);
    console_.MoveCursor(row_, column_);
    console_.WriteText(visible.text);
    PlaceCursor(view, visible.shift);
  }

  // Only the cursor, for a key that changed nothing the field shows.
  void PlaceCursor(const FieldView& view) { PlaceCursor(view, VisiblePart(view, column_).shift); }

  void HideCursor() { console_.ShowCursor(false); }

 private:
  void PlaceCursor(const FieldView& view, int shift) {
    if (view.ended) {
      console_.ShowCursor(false);  // hidden just after the field
      return;
    }
    const FieldCursor& cursor = view.cursor;
    int cursor_column = column_ + cursor.offset - shift;
    if (view.keeps_right_end) cursor_column = std::clamp(cursor_column, column_, kColumns);
    if (cursor_column > kColumns) {
      console_.MoveCursor(row_, column_);  // on a position that is not on the screen
      console_.ShowCursor(false);
      return;
    }
    console_.MoveCursor(row_, cursor_column);
    console_.ShowCursor(cursor.visible);
    if (cursor.shape) console_.SetCursorShape(*cursor.shape);
  }

  Console& console_;
  const int row_, column_;
};

}  // namespace maskfield
