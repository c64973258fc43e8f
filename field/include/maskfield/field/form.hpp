#pragma once
// A form: named fields, each with a label left of it, a mask, a preset, its options and an
// optional check, drawn all at once and run together.
//
// Keys: Enter, Tab and Down go to the next field (Tab from the last goes to the first), Up to
// the previous one, PgUp to the first; PgDn, or Enter on the last field, submits; Esc cancels.
// Going forward checks the field's value: a value that fails keeps the user in the field, shows
// the message on the form's message line and calls the field's refused-key hook. Going back
// never checks. Submitting checks every field and lands on the first one that fails. A field
// keeps its value when the user comes back to it: the first-key clearing applies to its first
// visit only.
//
// Labels, masks, presets, messages and results are UTF-8; a character that code page 437 lacks
// is refused with a FatalError that names it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/field/field.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/validators.hpp>

namespace maskfield {

enum class FieldKind { String, Number };

struct FormField {
  std::string name = "";   // how the result names the field; unique within the form
  std::string label = "";  // drawn as given, left of the field
  FieldKind kind = FieldKind::String;
  std::string mask = "";
  std::string preset = "";        // data characters for a string field, a number for a numeric one
  Validator validator = nullptr;  // none when empty
  // The field's own choices; its exit keys are not used, since the form's keys move between
  // fields.
  FieldOptions options = {};
  // Where the field goes; 0 takes the form's layout: the row the form's first_row plus the
  // field's index, the label at the form's label_column, the field label_gap columns after the
  // longest label of the form.
  int row = 0;
  int column = 0;
  int label_column = 0;
};

struct FormOptions {
  int first_row = 1;
  int label_column = 1;
  int label_gap = 1;  // blank columns between the longest label and the fields
  // The row of the message line, message_width columns from message_column (0: up to column
  // 80); a message_row of 0 shows no messages.
  int message_row = 25;
  int message_column = 1;
  int message_width = 0;
  Colours label_colours = kDoneColours;
  std::optional<Colours> message_colours = std::nullopt;  // none: the label colours
};

enum class FormState { Editing, Submitted, Cancelled };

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

class Form {
 public:
  explicit Form(FormOptions options = {});
  Form(Form&&) noexcept;
  Form& operator=(Form&&) noexcept;
  ~Form();

  // Adds a field after those already there. Throws FatalError when its label, mask or preset has
  // a character code page 437 lacks or is longer than 32767 characters, and std::invalid_argument
  // for a name already taken.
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
  FormState HandleKey(std::string_view key);
  void Draw(Console& console) const;
  FormState state() const;
  // The index of the field being edited, in the order added.
  std::size_t current() const;
  // The message showing on the message line, "" when none (UTF-8).
  const std::string& message() const;
  // The field at `index`, for its view, its text and its options.
  const Field& field(std::size_t index) const;
  // Where the field at `index` starts on the screen.
  int row(std::size_t index) const;
  int column(std::size_t index) const;
  // What the fields hold now.
  FormResult Result() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace maskfield
