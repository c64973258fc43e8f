/*
 * Draws field views on a console and runs edits there until an exit key. EditViewOnConsole is the
 * one loop behind both cores and Field objects: its callers pass a function that fills the view
 * and one that handles a key text. After each key it draws the whole view again or, when nothing
 * changed, just places the cursor.
 */
#include <maskfield/field/field_console.hpp>

#include <optional>
#include <string>

#include <maskfield/console/control.hpp>
#include <maskfield/field/internal/console_edit.hpp>
#include <maskfield/field/internal/painter.hpp>
#include <maskfield/field/internal/symbols.hpp>

namespace maskfield {
namespace {

// A view's text must be UTF-8 that the screen can show.
void CheckView(const FieldView& view) {
  if (IsPrintableAscii(view.text)) return;
  if (const std::optional<std::string> fault = ShowableTextFault(view.text)) {
    throw std::invalid_argument("DrawField: the view " + *fault);
  }
}

}  // namespace

void DrawField(Console& console, int row, int column, const FieldView& view) {
  // Checked before the Painter exists, so a refused view draws nothing.
  CheckView(view);
  Painter(console, row, column, true).Draw(view);
}

void PlaceFieldCursor(Console& console, int row, int column, const FieldView& view) {
  CheckView(view);
  Painter(console, row, column, true).PlaceCursor(view);
}

namespace {

// The loop of both: `view_into` gives the view to draw (UTF-8 when `utf8`, else code page 437),
// `handle` takes a key text.
ExitKey EditViewOnConsole(Console& console, bool utf8,
                          const std::function<void(FieldView& view)>& view_into,
                          const std::function<KeyOutcome(const std::string& key)>& handle) {
  // The place is taken once, from where the cursor stands now, because drawing moves the cursor.
  Painter painter(console, console.CursorRow(), console.CursorColumn(), utf8);
  FieldView view;
  view_into(view);
  painter.Draw(view);
  for (;;) {
    const std::string key = console.WaitForKey();
    painter.HideCursor();  // while the key is handled
    const KeyOutcome outcome = handle(key);
    if (outcome.bell) console.SoundBell();
    view_into(view);
    // An ended edit is drawn even when its text is unchanged, as its colours may differ from those
    // used while editing.
    if (outcome.changed || outcome.effect == KeyEffect::Ended) {
      painter.Draw(view);
    } else {
      painter.PlaceCursor(view);  // the characters and colours are as drawn
    }
    // An Ended outcome must carry its exit key, as the one from EndsOn does.
    if (outcome.effect == KeyEffect::Ended) return *outcome.exit_key;
  }
}

}  // namespace

ExitKey EditCoreOnConsole(Console& console, FieldCore& core,
                          const std::function<KeyOutcome(const std::string& key)>& handle) {
  if (core.ended()) core.Resume();
  return EditViewOnConsole(
      console, false, [&core](FieldView& view) { core.ViewInto(view); }, handle);
}

// Keeps the caller's value in step during the edit: it holds the shown text at the start and after
// each key that changes something, and the core's value argument at the end. The data text is the
// return value.
std::string EditCallersValue(Console& console, FieldCore& core, std::string& value,
                             std::int16_t& exit_code) {
  value = core.Shown();
  const auto handle = [&core, &value](const std::string& key) {
    const KeyOutcome outcome = core.HandleKey(key);
    if (outcome.changed) value = core.Shown();
    return outcome;
  };
  exit_code = static_cast<std::int16_t>(EditCoreOnConsole(console, core, handle));
  value = core.ValueArgument();
  return core.Text();
}

ExitKey EditOnConsole(Console& console, Field& field) {
  // An ended field ignores keys, so without this the loop would never see it end.
  if (field.ended()) field.Resume();
  return EditViewOnConsole(
      console, true, [&field](FieldView& view) { field.ViewInto(view); },
      [&field](const std::string& text) {
        const std::optional<Key> key = Key::FromText(text);
        // A text that is no key gives an empty outcome, and the loop merely puts the cursor back.
        return key ? field.HandleKey(*key) : KeyOutcome{};
      });
}

}  // namespace maskfield
