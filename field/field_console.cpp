#include <maskfield/field/field_console.hpp>

#include <string>

#include <maskfield/field/internal/code_page_text.hpp>
#include <maskfield/field/internal/console_edit.hpp>
#include <maskfield/field/internal/field_access.hpp>
#include <maskfield/field/internal/painter.hpp>

namespace maskfield {
namespace {

// The view with its text in the screen's code page.
FieldView ScreenView(const FieldView& view) {
  FieldView screen = view;
  if (!IsPrintableAscii(view.text)) screen.text = ScreenText(view.text, "view", "DrawField");
  return screen;
}

}  // namespace

void DrawField(Console& console, int row, int column, const FieldView& view) {
  Painter(console, row, column).Draw(ScreenView(view));
}

void PlaceFieldCursor(Console& console, int row, int column, const FieldView& view) {
  Painter(console, row, column).PlaceCursor(ScreenView(view));
}

ExitKey EditCoreOnConsole(Console& console, FieldCore& core,
                          const std::function<KeyOutcome(const std::string& key)>& handle) {
  Painter painter(console, console.CursorRow(), console.CursorColumn());
  if (core.ended()) core.Resume();
  FieldView view;
  core.ViewInto(view);
  painter.Draw(view);
  for (;;) {
    const std::string key = console.WaitForKey();
    painter.HideCursor();  // while the key is handled
    const KeyOutcome outcome = handle(key);
    if (outcome.bell) console.SoundBell();
    core.ViewInto(view);
    if (outcome.changed || outcome.effect == KeyEffect::Ended) {
      painter.Draw(view);
    } else {
      painter.PlaceCursor(view);  // the characters and colours are as drawn
    }
    if (outcome.effect == KeyEffect::Ended) return *outcome.exit_key;
  }
}

ExitKey EditOnConsole(Console& console, Field& field) {
  return EditCoreOnConsole(console, CoreOf(field), [&field](const std::string& text) {
    const std::optional<Key> key = Key::FromText(text);
    return key ? field.HandleKey(*key) : KeyOutcome{};
  });
}

}  // namespace maskfield
