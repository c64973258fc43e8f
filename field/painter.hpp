#pragma once
// Drawing one field at one place on the console, again and again: what DrawField does, kept
// ready for the loops that draw after every key.

#include <algorithm>
#include <optional>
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

// Draws one field at one place, again and again. The cursor settings are made once and passed
// as they are: Console::PlaceCursor takes optionals, and building them afresh for every call
// costs more than the rest of a key in the loop that draws after every key.
class Painter {
 public:
  Painter(Console& console, int row, int column)
      : console_(console), row_(row), column_(column), first_column_(column) {}

  void Draw(const FieldView& view) {
    const Visible visible = VisiblePart(view, first_column_);
    console_.SetColours(view.colours.fore, view.colours.back);
    console_.PlaceCursor(row_, column_);
    console_.WriteText(visible.text);
    PlaceCursor(view, visible.shift);
  }

  // Only the cursor, for a key that changed nothing the field shows.
  void PlaceCursor(const FieldView& view) {
    PlaceCursor(view, VisiblePart(view, first_column_).shift);
  }

  void HideCursor() { console_.PlaceCursor(kKeep, kKeep, kHidden); }

 private:
  void PlaceCursor(const FieldView& view, int shift) {
    if (view.ended) {
      console_.PlaceCursor(kKeep, kKeep, kHidden);  // hidden just after the field
      return;
    }
    const FieldCursor& cursor = view.cursor;
    int cursor_column = first_column_ + cursor.offset - shift;
    if (view.keeps_right_end) cursor_column = std::clamp(cursor_column, first_column_, kColumns);
    if (cursor_column > kColumns) {
      console_.PlaceCursor(row_, column_, kHidden);  // on a position that is not on the screen
      return;
    }
    const std::optional<int> at(cursor_column);
    const std::optional<int>& visible = cursor.visible ? kShown : kHidden;
    if (!cursor.shape) {
      console_.PlaceCursor(row_, at, visible);
    } else if (*cursor.shape == CursorShape::Block) {  // insert: a full block, scan lines 0-15
      console_.PlaceCursor(row_, at, visible, kBlockStart, kBlockStop);
    } else {  // overtype: a line at the foot of the cell, scan line 7
      console_.PlaceCursor(row_, at, visible, kLine, kLine);
    }
  }

  static constexpr std::optional<int> kKeep{}, kHidden{0}, kShown{1}, kBlockStart{0},
      kBlockStop{15}, kLine{7};

  Console& console_;
  const std::optional<int> row_, column_;
  const int first_column_;
};

}  // namespace maskfield
