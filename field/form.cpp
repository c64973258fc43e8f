#include <maskfield/field/form.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <maskfield/console/screen_model.hpp>
#include <maskfield/field/field_console.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>
#include "painter.hpp"
#include "utf8.hpp"

namespace maskfield {

const FormFieldResult* FormResult::find(std::string_view name) const {
  for (const FormFieldResult& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

struct Form::Impl {
  struct Entry {
    FormField spec;     // as added: UTF-8, with the positions asked for
    std::string label;  // code page 437
    std::unique_ptr<Field> field;
    bool visited = false;                       // the user has been in the field and left it
    int row = 0, column = 0, label_column = 0;  // where it stands
  };

  FormOptions options;
  std::vector<Entry> entries;
  std::size_t current = 0;
  FormState state = FormState::Editing;
  std::string message;                // UTF-8
  std::string message_screen;         // the same in code page 437
  mutable std::string message_drawn;  // what the message line shows, in code page 437
  bool bell = false;                  // the last key asked for the bell
  bool changed = false;               // the last key changed what its field shows

  Colours MessageColours() const { return options.message_colours.value_or(options.label_colours); }

  // Puts every field whose place was left to the form in the form's layout: one row each from
  // first_row, labels at label_column, fields after the longest label.
  void LayOut() {
    std::size_t longest = 0;
    for (const Entry& entry : entries) longest = std::max(longest, entry.label.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      Entry& entry = entries[i];
      entry.row = entry.spec.row != 0 ? entry.spec.row : options.first_row + int(i);
      entry.label_column =
          entry.spec.label_column != 0 ? entry.spec.label_column : options.label_column;
      entry.column = entry.spec.column != 0
                         ? entry.spec.column
                         : options.label_column + int(longest) + options.label_gap;
    }
  }

  FieldValue ValueOf(const Entry& entry, std::string& text, std::string& formatted) const {
    text = ProgramText(entry.field->Text(), "Form");
    formatted = ProgramText(entry.field->Shown(), "Form");
    return {entry.spec.label, text, formatted, entry.spec.mask,
            entry.spec.kind == FieldKind::Number};
  }

  // The message of the field's check, "" when it passes or has none.
  std::string Check(const Entry& entry) const {
    if (!entry.spec.validator) return "";
    std::string text, formatted;
    return entry.spec.validator(ValueOf(entry, text, formatted));
  }

  void SetMessage(std::string text) {
    message_screen = ScreenText(text, "message", "Form");
    message = std::move(text);
  }

  void Refuse(Entry& entry, std::string text, std::string_view key) {
    SetMessage(std::move(text));
    if (entry.spec.options.on_refused) entry.spec.options.on_refused(key);
  }

  // Into the field at `index`: a field left before keeps its value and starts a new visit.
  void MoveTo(std::size_t index) {
    entries[current].visited = true;
    current = index;
    Entry& entry = entries[current];
    if (entry.visited) {
      entry.field->Reenter();
    } else if (entry.field->ended()) {
      entry.field->Resume();
    }
    SetMessage("");
  }

  void Submit(std::string_view key) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      std::string failed = Check(entries[i]);
      if (failed.empty()) continue;
      if (i == current) {
        entries[i].field->Resume();
      } else {
        MoveTo(i);
      }
      Refuse(entries[i], std::move(failed), key);
      return;
    }
    SetMessage("");
    state = FormState::Submitted;
  }

  void Navigate(ExitKey exit_key, std::string_view key) {
    Entry& entry = entries[current];
    const bool last = current + 1 == entries.size();
    switch (exit_key) {
      case ExitKey::Esc:
        state = FormState::Cancelled;
        return;
      case ExitKey::Up:
        if (current == 0) {
          entry.field->Resume();
        } else {
          MoveTo(current - 1);
        }
        return;
      case ExitKey::PgUp:
        MoveTo(0);
        return;
      case ExitKey::PgDn:
        Submit(key);
        return;
      case ExitKey::Enter:
      case ExitKey::Tab:
      case ExitKey::Down:
        break;
    }
    if (std::string failed = Check(entry); !failed.empty()) {
      entry.field->Resume();
      Refuse(entry, std::move(failed), key);
      return;
    }
    if (!last) {
      MoveTo(current + 1);
    } else if (exit_key == ExitKey::Enter) {
      Submit(key);
    } else if (exit_key == ExitKey::Tab) {
      MoveTo(0);
    } else {
      entry.field->Resume();  // Down on the last field stays there
      SetMessage("");
    }
  }

  // The field at rest: its characters as they stand, in its done colours, the cursor left alone.
  FieldView RestingView(const Entry& entry) const {
    FieldView view;
    view.text = entry.field->Shown();
    view.colours = entry.spec.options.done_colours;
    view.keeps_right_end = entry.spec.kind == FieldKind::Number;
    view.ended = true;
    return view;
  }

  FieldView ViewOf(std::size_t index) const {
    const Entry& entry = entries[index];
    if (index == current && state == FormState::Editing) return entry.field->View();
    return RestingView(entry);
  }

  void DrawEntry(Console& console, std::size_t index) const {
    const Entry& entry = entries[index];
    DrawField(console, entry.row, entry.column, ViewOf(index));
  }

  void DrawLabels(Console& console) const {
    console.SetColours(options.label_colours.fore, options.label_colours.back);
    for (const Entry& entry : entries) {
      const std::size_t room = std::size_t(kColumns + 1 - entry.label_column);
      console.PlaceCursor(entry.row, entry.label_column);
      console.WriteText(std::string_view(entry.label).substr(0, room));
    }
  }

  void DrawMessage(Console& console) const {
    if (options.message_row == 0) return;
    const Colours colours = MessageColours();
    std::size_t room = std::size_t(kColumns + 1 - options.message_column);
    if (options.message_width > 0) room = std::min(room, std::size_t(options.message_width));
    std::string line = message_screen.substr(0, room);
    line.resize(room, ' ');
    console.SetColours(colours.fore, colours.back);
    console.PlaceCursor(options.message_row, options.message_column);
    console.WriteText(line);
    message_drawn = message_screen;
  }

  // Everything; the field being edited last, so that the cursor is where it edits.
  void DrawAll(Console& console) const {
    DrawLabels(console);
    DrawMessage(console);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i != current) DrawEntry(console, i);
    }
    if (!entries.empty()) DrawEntry(console, current);
    if (state != FormState::Editing) console.PlaceCursor(std::nullopt, std::nullopt, 0);
  }
};

Form::Form(FormOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}
Form::Form(Form&&) noexcept = default;
Form& Form::operator=(Form&&) noexcept = default;
Form::~Form() = default;

Form& Form::Add(FormField spec) {
  for (const Impl::Entry& entry : impl_->entries) {
    if (entry.spec.name == spec.name) {
      throw std::invalid_argument("a form field named \"" + spec.name + "\" is there already");
    }
  }
  Impl::Entry entry;
  entry.label = ScreenText(spec.label, "label", "Form");
  const std::string mask = ScreenText(spec.mask, "mask", "Form");
  const std::string preset = ScreenText(spec.preset, "preset", "Form");
  FieldOptions options = spec.options;
  options.exit_keys = ExitKeys::All();  // the form's keys move between fields
  if (spec.kind == FieldKind::Number) {
    entry.field = std::make_unique<NumericField>(mask, preset, std::move(options));
  } else {
    entry.field = std::make_unique<StringField>(mask, preset, std::move(options));
  }
  entry.spec = std::move(spec);
  impl_->entries.push_back(std::move(entry));
  impl_->LayOut();
  for (const Impl::Entry& laid : impl_->entries) {
    if (laid.row < 1 || laid.row > kRows || laid.column < 1 || laid.column > kColumns ||
        laid.label_column < 1 || laid.label_column > kColumns) {
      const std::string name = laid.spec.name;
      impl_->entries.pop_back();
      impl_->LayOut();
      throw std::invalid_argument("the form field \"" + name +
                                  "\" would stand off the 80x25 screen");
    }
  }
  return *this;
}

std::size_t Form::size() const {
  return impl_->entries.size();
}

void Form::Start() {
  Impl& impl = *impl_;
  impl.SetMessage("");
  impl.bell = false;
  if (impl.entries.empty()) {
    impl.state = FormState::Submitted;
    return;
  }
  impl.state = FormState::Editing;
  Impl::Entry& last = impl.entries[impl.current];
  if (last.field->ended()) last.visited = true;
  impl.current = 0;
  Impl::Entry& first = impl.entries[0];
  if (first.visited || first.field->ended()) first.field->Reenter();
}

FormState Form::HandleKey(std::string_view key) {
  Impl& impl = *impl_;
  impl.bell = false;
  if (impl.state != FormState::Editing || impl.entries.empty()) return impl.state;
  const KeyOutcome outcome = impl.entries[impl.current].field->HandleKey(key);
  impl.bell = outcome.bell;
  impl.changed = outcome.changed;
  if (outcome.effect == KeyEffect::Ended) impl.Navigate(outcome.exit_key, key);
  return impl.state;
}

void Form::Draw(Console& console) const {
  impl_->DrawAll(console);
}

FormState Form::state() const {
  return impl_->state;
}

std::size_t Form::current() const {
  return impl_->current;
}

const std::string& Form::message() const {
  return impl_->message;
}

const Field& Form::field(std::size_t index) const {
  return *impl_->entries.at(index).field;
}

int Form::row(std::size_t index) const {
  return impl_->entries.at(index).row;
}

int Form::column(std::size_t index) const {
  return impl_->entries.at(index).column;
}

FormResult Form::Result() const {
  FormResult result;
  result.submitted = impl_->state == FormState::Submitted;
  for (const Impl::Entry& entry : impl_->entries) {
    result.fields.push_back({entry.spec.name, ProgramText(entry.field->Text(), "Form"),
                             ProgramText(entry.field->Shown(), "Form")});
  }
  return result;
}

FormResult Form::Run(Console& console) {
  Impl& impl = *impl_;
  const Colours entry_colours{console.fore(), console.back()};
  Start();
  impl.DrawAll(console);
  std::vector<Painter> painters;  // one for each field, kept ready
  for (const Impl::Entry& entry : impl.entries)
    painters.emplace_back(console, entry.row, entry.column);
  FieldView view;  // the field being edited, drawn again after every key
  while (impl.state == FormState::Editing) {
    const std::string key = console.WaitForKey();
    painters[impl.current].HideCursor();  // while the key is handled
    const std::size_t before = impl.current;
    HandleKey(key);
    if (impl.bell) console.SoundBell();
    // Only what the key changed is drawn again: the field left, the message line, the field now
    // being edited, or only the cursor when nothing else changed.
    if (impl.current != before) impl.DrawEntry(console, before);
    if (impl.message_screen != impl.message_drawn) impl.DrawMessage(console);
    if (impl.state != FormState::Editing) {
      impl.DrawEntry(console, impl.current);
      break;
    }
    impl.entries[impl.current].field->ViewInto(view);
    if (impl.current != before || impl.changed) {
      painters[impl.current].Draw(view);
    } else {
      painters[impl.current].PlaceCursor(view);
    }
  }
  console.PlaceCursor(std::nullopt, std::nullopt, 0);
  console.SetColours(entry_colours.fore, entry_colours.back);
  return Result();
}

}  // namespace maskfield
