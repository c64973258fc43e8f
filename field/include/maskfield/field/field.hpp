#pragma once
// A field that takes one key at a time: the interface of every kind of field (StringField,
// NumericField, ChoiceField, and a program's own). A field holds the state of one edit, handles a
// key without waiting for anything, says what the key did, and shows what it holds as plain data
// (FieldView). It needs no console: a program with an event loop of its own feeds it keys and draws
// its view wherever it likes, and maskfield/field/field_console.hpp draws it on a Console. Every
// text here is UTF-8.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // Columns from the field's first column; a text-box string field's cursor just after its last
  // character is the field's width (DrawField shows it on the screen's last column when the field
  // ends there).
  int offset = 0;
  bool visible = false;
  // The shape to give the cursor; none leaves the screen's cursor shape as it was (a hidden
  // cursor that no shape is asked of).
  std::optional<CursorShape> shape = std::nullopt;
  int row = 0;  // rows from the field's first row, in a field of several rows
  bool operator==(const FieldCursor&) const = default;
};

// What the field shows now.
struct FieldView {
  std::string text = "";  // one character per column, as wide as the mask
  // A field of several rows (height() above 1): the rows after the first, each as wide.
  std::vector<std::string> rows_below = {};
  Colours colours = {};  // the field's colours while edited, or its done colours once ended
  FieldCursor cursor = {};
  // Where a field too wide for the room it has keeps its characters in sight: a string field
  // shows its start, a numeric field its right end, where the digits are typed.
  bool keeps_right_end = false;
  // Columns of the text shown in colours of their own, such as a suggestion's rest after the
  // cursor; none when `columns` is 0.
  struct Span {
    int offset = 0;
    int columns = 0;
    Colours colours = {};
    bool operator==(const Span&) const = default;
  };
  Span span = {};
  bool ended = false;  // once ended the cursor is hidden and stays wherever drawing left it
  bool operator==(const FieldView&) const = default;
};

// A kind of field: the interface a Form, EditOnConsole and a program's own event loop use, whatever
// the kind. StringField, NumericField and ChoiceField are kinds; a program may write its own.
//
// Writing a kind: derive from Field and give it
//   - width(): the columns it takes, fixed for the life of the field (a form lays out by it);
//   - OnKey(key): what a key does while the field is edited. Start with EndsOn(key) to end on
//     the enabled exit keys; return Refused for a character the field does not take (HandleKey
//     then asks for the bell when the options ring on refusals, and calls the refused-key hook),
//     Taken with changed = true when what the field shows changed, NoMeaning for keys it ignores.
//     OnKey is never called once the field has ended;
//   - ViewInto(view): every member of the view, its text exactly width() columns of UTF-8 that
//     the screen can show, in options().colours while edited and options().done_colours once
//     ended, the cursor hidden once ended;
//   - Text(): the value a form returns and checks; Shown(): the field as it stands, width()
//     columns.
// and, where the kind has them: OnClick (a click `offset` columns into the field), OnResume and
// OnReenter (what Resume and Reenter do beside taking the field back into editing), RestingViewInto
// (how it shows in a form while another field is edited), mask(), numeric() and secret().
// The hooks, the bell on refusals and the state of having ended are the base's: a kind never
// calls them itself.
class Field {
 public:
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;
  virtual ~Field();

  // Handles one key. Once the field has ended, every key has no meaning until Resume or Reenter.
  // A field of the library treats a paste as one unit: a string field puts each pasted character
  // at the next data position from the cursor that takes it as typed (a wide character two
  // adjacent positions of one run), and drops the mask's literal characters, anything no position
  // takes, control characters and what does not fit; a numeric field takes the pasted number's
  // digits and a leading minus. A paste never ends an edit. A click has no meaning here: the
  // field does not know where it stands (see Click). Calls the options' hooks.
  KeyOutcome HandleKey(const Key& key);
  // A click `offset` columns from the field's first column: a string field moves its cursor
  // there when that position takes input, a choice field goes to its next choice.
  KeyOutcome Click(int offset);
  // A click on row `row` of a field of several rows (0 is the first), `offset` columns in.
  KeyOutcome Click(int offset, int row);
  FieldView View() const {
    FieldView view;
    ViewInto(view);
    return view;
  }
  // The same into `view`, whose storage it reuses: for a loop that draws after every key.
  virtual void ViewInto(FieldView& view) const = 0;
  // How the field shows while it is not edited (a form's other fields): by default its Shown()
  // in its done colours.
  virtual void RestingViewInto(FieldView& view) const;
  // Rows the field shows below its own while it is edited, such as a date field's calendar: each
  // drawn from the field's first column on the rows after the field's, over what is there, which
  // is drawn again once they are gone. None by default.
  virtual std::vector<FieldView> RowsBelow() const { return {}; }
  // The columns the field takes.
  virtual int width() const = 0;
  // The rows it takes, fixed for the life of the field: 1, or more for a field of several rows
  // (a text area), whose view has them in rows_below.
  virtual int height() const { return 1; }
  // What the field returns: the string field's data characters, trimmed; the numeric field's
  // number, trimmed, with "." where the mask has its point; the choice.
  virtual std::string Text() const = 0;
  // The field's characters as they stand (as wide as the field), without the blank-position
  // character.
  virtual std::string Shown() const = 0;
  // The mask as given, for the checks that look at its positions; "" for a kind without one.
  virtual std::string mask() const { return ""; }
  // Whether the field holds a number (a check's FieldValue::numeric).
  virtual bool numeric() const { return false; }
  // Whether the field's value is the program's alone: a form's message never quotes it.
  virtual bool secret() const { return false; }
  const FieldOptions& options() const { return options_; }

  bool ended() const { return exit_key_.has_value(); }
  // The key that ended the edit, while the field is ended.
  std::optional<ExitKey> exit_key() const { return exit_key_; }
  // The keys that end the edit. A form gives its fields all seven, to move between them.
  ExitKeys exit_keys() const { return exit_keys_; }
  void SetExitKeys(ExitKeys keys);
  // Takes the ended field back into editing where it stopped: value, cursor and the value Esc
  // restores stay. The first key no longer clears.
  void Resume();
  // Starts another visit of the field: the value stays, the cursor goes back to where a new edit
  // starts, Esc now restores the value as it stands, and the first key does not clear.
  void Reenter();
  // What refusing `key` takes, and the one place that decides whether a refusal rings: calls the
  // refused-key hook and returns whether the bell is asked for (FieldOptions::bell_on_refusal).
  // HandleKey does it for every key the field refuses; a form for a value that fails its check.
  bool Refuse(const Key& key) const;

 protected:
  explicit Field(FieldOptions options, ExitKeys exit_keys = kEditExitKeys);
  Field(Field&&) noexcept;
  Field& operator=(Field&&) noexcept;

  virtual KeyOutcome OnKey(const Key& key) = 0;
  virtual KeyOutcome OnClick(int /*offset*/) { return {}; }
  // A click on any row of a field of several rows; by default one on the first is OnClick's.
  virtual KeyOutcome OnClickAt(int offset, int row) {
    return row == 0 ? OnClick(offset) : KeyOutcome{};
  }
  virtual void OnResume() {}
  virtual void OnReenter() {}
  virtual void OnExitKeys(ExitKeys /*keys*/) {}
  // For OnKey: when `key` is one of exit_keys(), the outcome that ends the edit on it.
  std::optional<KeyOutcome> EndsOn(const Key& key) const;

 private:
  // Records an end, refuses a refused key (Refuse), and calls the change hook. It amends the
  // outcome in place: one passed and returned by value is rebuilt from memory on every key.
  void Finish(KeyOutcome& outcome, const Key& key);

  FieldOptions options_;
  ExitKeys exit_keys_;
  std::optional<ExitKey> exit_key_;
};

}  // namespace maskfield
