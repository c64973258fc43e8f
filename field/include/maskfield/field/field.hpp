#pragma once
// A field that takes one key at a time: the common interface of StringField and NumericField.
// A field holds the state of one edit, handles a key without waiting for anything, says what the
// key did, and shows what it holds as plain data (FieldView). It needs no console: a program with
// an event loop of its own feeds it keys and draws its view wherever it likes, and
// maskfield/field/field_console.hpp draws it on a Console. Every text here is UTF-8.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <maskfield/console/cursor_shape.hpp>
#include <maskfield/console/key.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/field_options.hpp>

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
  std::optional<ExitKey> exit_key = std::nullopt;  // the key that ended the edit, if it ended
  bool changed = false;                            // what the field shows changed
  // The field asks for the bell: typing into a full insert, or any refusal when the options
  // ask for it (FieldOptions::bell_on_refusal). Whoever runs the field sounds it, once.
  bool bell = false;
  bool operator==(const KeyOutcome&) const = default;
};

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
  std::string text = "";  // one character per column, as wide as the mask
  Colours colours = {};   // the field's colours while edited, or its done colours once ended
  FieldCursor cursor = {};
  // Where a field too wide for the room it has keeps its characters in sight: a string field
  // shows its start, a numeric field its right end, where the digits are typed.
  bool keeps_right_end = false;
  bool ended = false;  // once ended the cursor is hidden and stays wherever drawing left it
  bool operator==(const FieldView&) const = default;
};

class FieldCore;

class Field {
 public:
  // A field moved from may only be assigned to or destroyed.
  Field(Field&&) noexcept;
  Field& operator=(Field&&) noexcept;
  virtual ~Field();

  // Handles one key. A character that the field cannot hold (for a numeric field, one code page
  // 437 lacks, such as "€") is refused like any other it does not take. A paste is laid in as one
  // unit: a string field puts each pasted character at the next data position from the cursor
  // that takes it as typed (a wide character two adjacent positions of one run), and drops the
  // mask's literal characters, anything no position takes, control characters and what does not
  // fit (a digit position takes only digits); a numeric field takes the pasted number's digits
  // and a leading minus. A paste never ends an edit. A click has no meaning here: the field does
  // not know where it stands (see Click). Once the field has ended,
  // every key has no meaning until Resume or Reenter. Calls the options' hooks.
  KeyOutcome HandleKey(const Key& key);
  // A click `offset` columns from the field's first column: a string field moves its cursor
  // there when that position takes input, a choice field goes to its next choice.
  KeyOutcome Click(int offset);
  FieldView View() const {
    FieldView view;
    ViewInto(view);
    return view;
  }
  // The same into `view`, whose storage it reuses: for a loop that draws after every key.
  void ViewInto(FieldView& view) const;
  // What the editor returns: the string field's data characters, trimmed; the numeric field's
  // number, trimmed, with "." where the mask has its point.
  std::string Text() const;
  // The field's characters as they stand (as long as the mask), without the blank-position
  // character.
  std::string Shown() const;
  const std::string& mask() const { return mask_; }
  const FieldOptions& options() const { return options_; }

  bool ended() const;
  // The key that ended the edit, while the field is ended.
  std::optional<ExitKey> exit_key() const;
  // Takes the ended field back into editing where it stopped: value, cursor and the value Esc
  // restores stay. The first key no longer clears.
  void Resume();
  // Starts another visit of the field: the value stays, the cursor goes back to where a new edit
  // starts, Esc now restores the value as it stands, and the first key does not clear.
  void Reenter();

 protected:
  Field(std::string mask, FieldOptions options, std::unique_ptr<FieldCore> core);
  const FieldCore& core() const { return *core_; }

 private:
  friend FieldCore& CoreOf(Field& field);
  friend const FieldCore& CoreOf(const Field& field);
  friend KeyOutcome HandleKeyText(Field& field, std::string_view text);
  // Calls the hooks for what `key` did.
  KeyOutcome Hooked(const KeyOutcome& outcome, const Key& key);

  std::string mask_;  // as given
  FieldOptions options_;
  std::unique_ptr<FieldCore> core_;
};

}  // namespace maskfield
