#pragma once
// Drawing one field at one place on the console, again and again: what DrawField does, kept
// ready for the loops that draw after every key.

#include <algorithm>
#include <string>
#include <string_view>

#include <maskfield/console/console.hpp>
#include <maskfield/console/control.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/screen_model.hpp>
#include <maskfield/field/field.hpp>

namespace maskfield {

// The part of the field that fits between `column` and the console's last column: writing past
// it would wrap onto the next row, and the cursor cannot stand there.
struct Visible {
  std::string_view text;
  int shift = 0;  // the field's columns left out on the left
  // A wide character cut in half at the edge of the room shows as a blank there.
  bool blank_before = false, blank_after = false;
  // The field goes on beyond the left or right edge: a '<' or '>' shows it.
  bool more_before = false, more_after = false;
};

// For code page 437 text, one byte per column.
inline Visible VisiblePart(const FieldView& view, int column, int columns) {
  const std::size_t room = std::size_t(std::max(0, columns + 1 - column));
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

// The columns [left_out, left_out + room) of UTF-8 `text`, a wide character cut at either edge
// shown as a blank there.
inline Visible ColumnsOf(std::string_view text, int left_out, int room) {
  Visible visible{text};
  int at = 0;
  while (!text.empty() && at < left_out) {
    const Grapheme grapheme = FirstGrapheme(text);
    if (grapheme.length == 0) break;
    at += grapheme.width;
    text.remove_prefix(grapheme.length);
  }
  visible.shift = left_out;
  visible.blank_before = at > left_out;
  int kept = visible.blank_before ? 1 : 0;
  std::size_t length = 0;
  while (length < text.size()) {
    const Grapheme grapheme = FirstGrapheme(text.substr(length));
    if (grapheme.length == 0 || kept + grapheme.width > room) break;
    kept += grapheme.width;
    length += grapheme.length;
  }
  visible.blank_after = kept < room;
  visible.text = text.substr(0, length);
  return visible;
}

// For UTF-8 text, by columns. A field wider than its room keeps its right end in sight when the
// view asks (a number), or else, with `scroll`, the part around its cursor, a '<' or '>' in place
// of each end that is cut; without `scroll`, its start.
inline Visible VisibleUtf8Part(const FieldView& view, int column, int columns,
                               bool scroll = false) {
  const int room = std::max(0, columns + 1 - column);
  if (IsPrintableAscii(view.text) && int(view.text.size()) <= room) return Visible{view.text};
  const int width = TextColumns(view.text).value_or(0);
  if (width <= room) return Visible{view.text};
  if (view.keeps_right_end) return ColumnsOf(view.text, width - room, room);
  constexpr int kMarks = 2;  // '<' and '>'
  if (!scroll || room <= kMarks) return ColumnsOf(view.text, 0, room);
  // The cursor may stand just after the last column, which then takes a column of its own.
  const int cursor = view.cursor.visible ? std::clamp(view.cursor.offset, 0, width) : 0;
  const int total = std::max(width, cursor + 1);
  Visible visible;
  if (cursor < room - 1) {
    visible = ColumnsOf(view.text, 0, room - 1);  // the start, then '>'
    visible.more_after = true;
  } else if (cursor >= total - (room - 1)) {
    visible = ColumnsOf(view.text, total - (room - 1), room - 1);  // '<', then the end
    visible.more_before = true;
  } else {
    // '<', the columns up to the cursor's, '>'.
    visible = ColumnsOf(view.text, cursor - (room - kMarks - 1), room - kMarks);
    visible.more_before = visible.more_after = true;
  }
  if (visible.more_before) --visible.shift;  // the '<' takes the first column
  return visible;
}

// Draws one field at one place, again and again. The view's text is code page 437, or UTF-8
// when `utf8` says so; a UTF-8 field wider than the room left on its row shows the part around
// its cursor when `scroll` says so (a form's, whose terminal may shrink under it), else its
// start.
class Painter {
 public:
  Painter(Console& console, int row, int column, bool utf8 = false, bool scroll = false)
      : console_(console), row_(row), column_(column), utf8_(utf8), scroll_(scroll) {}

  void Draw(const FieldView& view) {
    const Visible visible = Part(view);
    console_.SetLook(view.colours.fore, view.colours.back, view.colours.attributes);
    console_.MoveCursor(row_, column_);
    // The halves of wide characters cut at the edges are blanked even when what is left between
    // them is ASCII, so that no cell keeps what was there before.
    if (visible.more_before) console_.WriteText("<");
    if (visible.blank_before) console_.WriteText(" ");
    if (view.span.columns > 0 && visible.shift == 0 && !visible.blank_before) {
      // The span's columns in its own colours, the rest in the view's.
      const std::size_t from = BytesOfColumns(visible.text, view.span.offset);
      const std::size_t to = from + BytesOfColumns(visible.text.substr(from), view.span.columns);
      Write(visible.text.substr(0, from));
      const Colours& span = view.span.colours;
      console_.SetLook(span.fore, span.back, span.attributes);
      Write(visible.text.substr(from, to - from));
      console_.SetLook(view.colours.fore, view.colours.back, view.colours.attributes);
      Write(visible.text.substr(to));
    } else {
      Write(visible.text);
    }
    if (visible.blank_after) console_.WriteText(" ");
    if (visible.more_after) console_.WriteText(">");
    // A field of several rows: the rest below, as far as the screen goes.
    for (std::size_t i = 0; i < view.rows_below.size(); ++i) {
      const int row = row_ + int(i) + 1;
      if (row > console_.rows()) break;
      const FieldView line{.text = view.rows_below[i]};
      const Visible part = Part(line);
      console_.MoveCursor(row, column_);
      if (!utf8_ || IsPrintableAscii(part.text)) {
        console_.WriteText(part.text);
      } else {
        console_.WriteUtf8(part.text);
      }
    }
    PlaceCursor(view, visible.shift);
  }

  // Only the cursor, for a key that changed nothing the field shows.
  void PlaceCursor(const FieldView& view) { PlaceCursor(view, Part(view).shift); }

  void HideCursor() { console_.ShowCursor(false); }

 private:
  void Write(std::string_view text) {
    if (!utf8_ || IsPrintableAscii(text)) {
      console_.WriteText(text);
    } else {
      console_.WriteUtf8(text);
    }
  }

  // The bytes of the first `columns` columns of `text` (fewer when it is shorter).
  static std::size_t BytesOfColumns(std::string_view text, int columns) {
    std::size_t at = 0;
    for (int used = 0; used < columns && at < text.size();) {
      const Grapheme grapheme = FirstGrapheme(text.substr(at));
      if (grapheme.length == 0) break;
      at += grapheme.length;
      used += grapheme.width;
    }
    return at;
  }

  Visible Part(const FieldView& view) const {
    return utf8_ ? VisibleUtf8Part(view, column_, console_.columns(), scroll_)
                 : VisiblePart(view, column_, console_.columns());
  }

  void PlaceCursor(const FieldView& view, int shift) {
    if (view.ended) {
      console_.ShowCursor(false);  // hidden just after the field
      return;
    }
    const int last = console_.columns();
    const FieldCursor& cursor = view.cursor;
    int cursor_column = column_ + cursor.offset - shift;
    if (view.keeps_right_end) cursor_column = std::clamp(cursor_column, column_, last);
    // Just after a field that ends on the screen's last column: on that column instead.
    if (cursor_column == last + 1 && cursor.offset == TextColumns(view.text).value_or(-1)) {
      cursor_column = last;
    }
    const int cursor_row = row_ + cursor.row;
    if (cursor_column > last || cursor_row > console_.rows()) {
      console_.MoveCursor(row_, column_);  // on a position that is not on the screen
      console_.ShowCursor(false);
      return;
    }
    console_.MoveCursor(cursor_row, cursor_column);
    console_.ShowCursor(cursor.visible);
    if (cursor.shape) console_.SetCursorShape(*cursor.shape);
  }

  Console& console_;
  const int row_, column_;
  const bool utf8_, scroll_;
};

}  // namespace maskfield
