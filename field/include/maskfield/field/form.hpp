#pragma once
// A form: named fields, each with a label left of it, a mask, a preset, its options and an
// optional check, drawn all at once and run together.
//
// Keys: Enter, Tab and Down go to the next field (Tab from the last goes to the first), Up to
// the previous one, PgUp to the first; PgDn, or Enter on the last field, submits; Esc cancels.
// Going forward checks the field's value: a value that fails keeps the user in the field, shows
// the message on the form's message line, calls the field's refused-key hook and asks for the
// bell when the field's options ring on refusals. Going back
// never checks. A click on a field goes there (checking the field left first, as going forward
// does) and hands the field the click: a string field's cursor goes to the clicked position, a
// choice moves on. While a form runs it asks its console for clicks. A paste goes to the field
// being edited and never moves, submits or cancels. Submitting checks every field and lands on the
// first one that fails. A field keeps its value when the user comes back to it: the first-key
// clearing applies to its first visit only.
//
// Labels, messages and results are UTF-8, in any script. A caller's mistake (options off the
// screen, a name taken twice, a control character, a field that does not fit on its row) is a
// std::invalid_argument that names it.

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/key.hpp>
#include <maskfield/field/choice_field.hpp>
#include <maskfield/field/field.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>
#include <maskfield/field/validators.hpp>

namespace maskfield {

struct FormField {
  std::string name = "";   // how the result names the field; unique within the form
  std::string label = "";  // drawn as given, left of the field
  // The field, of any kind: std::make_unique<StringField>("(999) 999-9999", ""), a NumericField,
  // a ChoiceField or a kind of the program's own (maskfield/field/field.hpp). The form asks it
  // for its width, its keys, its view and its text, and gives it all seven exit keys, with which
  // it moves between its fields.
  std::unique_ptr<Field> field = nullptr;
  // The help shown on the form's message line while the field is edited, until a check's
  // message takes its place.
  std::string hint = "";
  Validator validator = nullptr;  // none when empty
  // Where the field goes; 0 takes the form's layout: the row the form's first_row plus the
  // field's index, the label at the form's label_column, the field label_gap columns after the
  // longest label of the form (at label_column when no field has a label).
  int row = 0;
  int column = 0;
  int label_column = 0;
};

// The message line on the screen's last row, whatever its size.
inline constexpr int kLastRow = -1;

// Checked when the form is made: rows and columns on a screen of `rows` x `columns`, a gap and a
// width of 0 or more, colours as Console::SetLook takes them; else std::invalid_argument naming
// the option.
struct FormOptions {
  int first_row = 1;
  int label_column = 1;
  int label_gap = 1;  // blank columns between the longest label and the fields
  // On a screen too narrow for a field's row the labels are cut, each ending in "…", down to
  // this many columns, and the fields move left with them; only then is a field cut (scrolled
  // around its cursor). 0 keeps the labels whole.
  int shortest_label = 0;
  // The row of the message line, message_width columns from message_column (0: up to the last
  // column); a message_row of 0 shows no messages, kLastRow puts it on the screen's last row.
  int message_row = kLastRow;
  int message_column = 1;
  int message_width = 0;
  Colours label_colours = kDoneColours;
  std::optional<Colours> message_colours = std::nullopt;  // none: the label colours
  // The screen the form is laid out for, such as {.rows = console.rows(), .columns =
  // console.columns()}; Run follows its console when that changes size (Resize).
  int rows = 25;
  int columns = 80;
};

enum class FormState { Editing, Submitted, Cancelled };

// What one key did to the form: its state afterwards, and what the field being edited did.
struct FormKeyOutcome {
  FormState state = FormState::Editing;
  // The field's effect; a form key that the field's check refused is Refused, one that moved,
  // submitted or cancelled is Ended.
  KeyEffect effect = KeyEffect::NoMeaning;
  bool changed = false;  // what the field shows changed
  bool bell = false;     // sound the bell, once
  bool moved = false;    // another field is being edited now
  bool operator==(const FormKeyOutcome&) const = default;
};

// The rows and columns a form takes, counted from row 1 and column 1: down to its lowest label,
// field or message row, and across to the right end of its rightmost label or field (or of the
// message line, when it has a width of its own).
struct FormExtent {
  int rows = 0;
  int columns = 0;
  bool operator==(const FormExtent&) const = default;
};

struct FormFieldResult {
  std::string name;
  std::string text;       // what the field returns: data characters, trimmed, or the number
  std::string formatted;  // the field as shown, as long as the mask
};

struct FormResult {
  bool submitted = false;
  std::vector<FormFieldResult> fields;  // in the order the fields were added
  // The field named `name`, or nullptr.
  const FormFieldResult* find(std::string_view name) const;
};

// Where a field stands: its label's first column, and its own row and first column.
struct FormPlace {
  int row = 0;
  int column = 0;
  int label_column = 0;
  bool operator==(const FormPlace&) const = default;
};

struct FormLayout {
  std::vector<FormPlace> places;  // one per field, in order
  FormExtent extent;
};

// Where a form made with `options` puts `fields`, as Form::Add places them, without checking
// that they fit on the screen: for a caller that sizes its screen to the form. Only the labels,
// the fields' widths and the places asked for count. std::invalid_argument for a label the
// screen cannot show or a missing field.
FormLayout LayOutForm(const FormOptions& options, const std::vector<FormField>& fields);

class Form {
 public:
  // A form of the default options.
  Form();
  // std::invalid_argument for options that FormOptions does not allow. A template only so that
  // Form({}) is not ambiguous with the move constructor: it is then a form of the default options.
  template <std::same_as<FormOptions> Options = FormOptions>
  explicit Form(Options options) : Form(std::move(options), 0) {}
  // A form moved from is empty, with the default options, and can be used as such.
  Form(Form&&) noexcept;
  Form& operator=(Form&&) noexcept;
  ~Form();

  // Adds a field after those already there. std::invalid_argument for a name already taken, no
  // field, a label or hint that the screen cannot show, and a field off the screen or wider than
  // the rest of its row; the form stays as it was.
  Form& Add(FormField field);
  std::size_t size() const;

  // Runs the form on `console`: draws every label and field, edits from the first field on until
  // it is submitted or cancelled, and returns the result. Afterwards every field is drawn in its
  // done colours, the cursor is hidden and the console's colours are those it had before. Running
  // it again starts over from the first field; the values stay. A form without fields is
  // submitted at once.
  FormResult Run(Console& console);

  // The same one key at a time, for a program with an event loop of its own: HandleKey takes a
  // key, Draw shows the whole form as it stands.
  // Start puts the form at its first field, editing (a new form starts so; Run calls it).
  void Start();
  FormKeyOutcome HandleKey(const Key& key);
  void Draw(Console& console) const;
  FormState state() const;
  // The index of the field being edited, in the order added.
  std::size_t current() const;
  // The message showing on the message line, "" when none (UTF-8).
  const std::string& message() const;
  // The field at `index`, for its view, its text and its options.
  const Field& field(std::size_t index) const;
  // The same, to change its value between runs.
  Field& field(std::size_t index);
  // Where the field at `index` starts on the screen.
  int row(std::size_t index) const;
  int column(std::size_t index) const;
  // What the fields hold now.
  FormResult Result() const;
  // The rows and columns the form takes as laid out now.
  FormExtent Extent() const;
  // Lays the form out again for a screen of `rows` x `columns` (within the console's limits, else
  // std::invalid_argument): the message line on the last row follows it, and what no longer fits
  // is drawn as far as the screen goes.
  void Resize(int rows, int columns);

 private:
  Form(FormOptions options, int);  // the options' constructor, once the template has chosen it
  struct Impl;
  Impl& impl();
  const Impl& impl() const;
  std::unique_ptr<Impl> impl_;
};

}  // namespace maskfield
