#include <maskfield/field/field_console.hpp>

#include <string>

#include "painter.hpp"

namespace maskfield {

void DrawField(Console& console, int row, int column, const FieldView& view) {
  Painter(console, row, column).Draw(view);
}

void PlaceFieldCursor(Console& console, int row, int column, const FieldView& view) {
  Painter(console, row, column).PlaceCursor(view);
}

ExitKey EditOnConsole(Console& console, Field& field) {
  Painter painter(console, console.CursorRow(), console.CursorColumn());
  if (field.ended()) field.Resume();
  FieldView view;
  field.ViewInto(view);
  painter.Draw(view);
  for (;;) {
    const std::string key = console.WaitForKey();
    painter.HideCursor();  // while the key is handled
    const KeyOutcome outcome = field.HandleKey(key);
    if (outcome.bell) console.SoundBell();
    field.ViewInto(view);
    if (outcome.changed || outcome.effect == KeyEffect::Ended) {
      painter.Draw(view);
    } else {
      painter.PlaceCursor(view);  // the characters and colours are as drawn
    }
    if (outcome.effect == KeyEffect::Ended) return outcome.exit_key;
  }
}

}  // namespace maskfield
