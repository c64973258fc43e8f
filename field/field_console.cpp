#include <maskfield/field/field_console.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include <maskfield/console/screen_model.hpp>

namespace maskfield {
namespace {

// The scan lines of a cursor shape.
struct ScanLines {
  int start, stop;
};
constexpr ScanLines Lines(CursorShape shape) {
  return shape == CursorShape::Block ? ScanLines{0, 15} : ScanLines{7, 7};
}

}  // namespace

void DrawField(Console& console, int row, int column, const FieldView& view) {
  // Writing past column 80 would wrap onto the next row, and the cursor cannot stand there.
  const std::size_t room = std::size_t(kColumns + 1 - column);
  std::string_view text = view.text;
  int shift = 0;  // the field's columns left out on the left
  if (text.size() > room) {
    if (view.keeps_right_end) {
      shift = int(text.size() - room);
      text.remove_prefix(text.size() - room);
    } else {
      text = text.substr(0, room);
    }
  }
  console.SetColours(view.colours.fore, view.colours.back);
  console.PlaceCursor(row, column);
  console.WriteText(text);

  if (view.ended) {
    console.PlaceCursor(std::nullopt, std::nullopt, 0);  // hidden just after the field
    return;
  }
  const FieldCursor& cursor = view.cursor;
  int cursor_column = column + cursor.offset - shift;
  if (view.keeps_right_end) cursor_column = std::clamp(cursor_column, column, kColumns);
  if (cursor_column > kColumns) {
    console.PlaceCursor(row, column, 0);  // on a position that is not on the screen
  } else if (!cursor.shape) {
    console.PlaceCursor(row, cursor_column, cursor.visible ? 1 : 0);
  } else {
    const ScanLines lines = Lines(*cursor.shape);
    console.PlaceCursor(row, cursor_column, cursor.visible ? 1 : 0, lines.start, lines.stop);
  }
}

ExitKey EditOnConsole(Console& console, Field& field) {
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  if (field.ended()) field.Resume();
  for (;;) {
    DrawField(console, row, column, field.View());
    const std::string key = console.WaitForKey();
    console.PlaceCursor(std::nullopt, std::nullopt, 0);  // hidden while the key is handled
    const KeyOutcome outcome = field.HandleKey(key);
    if (outcome.bell) console.SoundBell();
    if (outcome.effect == KeyEffect::Ended) {
      DrawField(console, row, column, field.View());
      return outcome.exit_key;
    }
  }
}

}  // namespace maskfield
