#pragma once
// A field that takes one key at a time: the common interface of StringField and NumericField.
// A field holds the state of one edit, handles a key without waiting for anything, says what the
// key did, and shows what it holds as plain data (FieldView). It needs no console: a program with
// an event loop of its own feeds it keys and draws its view wherever it likes, and
// maskfield/field/field_console.hpp draws it on a Console.
//
// Texts here are code page 437, one character per screen column, as the screen holds them;
// maskfield/console/code_page.hpp converts to and from UTF-8, and EditString, EditNumber and
// forms speak UTF-8.

#include <optional>
#include <string>
#include <string_view>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_colours.hpp>

namespace maskfield {

// What one key did.
enum class KeyEffect {
  Taken,      // the key did what it does: typed, moved the cursor, deleted, cleared, restored
  Refused,    // a character that the field did not take (the refused-key hook was called)
  NoMeaning,  // a key without a meaning here, such as a disabled exit key: nothing happened
  Ended,      // an enabled exit key: the edit is over
};

struct KeyOutcome {
  KeyEffect effect = KeyEffect::NoMeaning;
  ExitKey exit_key = ExitKey::Enter;  // the key that ended the edit, when effect is Ended
  bool changed = false;               // what the field shows changed
  bool bell = false;                  // the field sounds the bell (typing into a full insert)
  bool operator==(const KeyOutcome&) const = default;
};

// Overtype shows a line at the foot of the cell (scan lines 7 to 7), insert a full block (0-15).
enum class CursorShape { Line, Block };

struct FieldCursor {
  int offset = 0;  // columns from the field's first column
  bool visible = false;
  // The shape to give the cursor; none leaves the screen's cursor shape as it was (a hidden
  // cursor that no shape is asked of).
  std::optional<CursorShape> shape = std::nullopt;
  bool operator==(const FieldCursor&) const = default;
};

// What the field shows now.
struct FieldView {
  std::string text = "";  // code page 437, one character per column, as wide as the mask
  Colours colours = {};   // the field's colours while edited, or its done colours once ended
  FieldCursor cursor = {};
  // Where a field too wide for the room it has keeps its characters in sight: a string field
  // shows its start, a numeric field its right end, where the digits are typed.
  bool keeps_right_end = false;
  bool ended = false;  // once ended the cursor is hidden and stays wherever drawing left it
  bool operator==(const FieldView&) const = default;
};

class Field {
 public:
  virtual ~Field() = default;

  // Handles one key text (maskfield/console/keys.hpp). Once the field has ended, every key has
  // no meaning until Resume or Reenter.
  virtual KeyOutcome HandleKey(std::string_view key) = 0;
  FieldView View() const {
    FieldView view;
    ViewInto(view);
    return view;
  }
  // The same into `view`, whose storage it reuses: for a loop that draws after every key.
  virtual void ViewInto(FieldView& view) const = 0;
  // What the editor returns: the string field's data characters, trimmed; the numeric field's
  // number, trimmed, with "." where the mask has its point.
  virtual std::string Text() const = 0;
  // The field's characters as they stand (code page 437, as long as the mask), without the
  // blank-position character.
  virtual const std::string& Shown() const = 0;
  virtual const std::string& mask() const = 0;

  bool ended() const { return exit_key_.has_value(); }
  // The key that ended the edit, while the field is ended.
  std::optional<ExitKey> exit_key() const { return exit_key_; }
  // Takes the ended field back into editing where it stopped: value, cursor and the value Esc
  // restores stay. The first key no longer clears.
  virtual void Resume() = 0;
  // Starts another visit of the field: the value stays, the cursor goes back to where a new edit
  // starts, Esc now restores the value as it stands, and the first key does not clear.
  virtual void Reenter() = 0;

 protected:
  std::optional<ExitKey> exit_key_;
};

}  // namespace maskfield
