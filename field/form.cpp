#include <maskfield/field/form.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <maskfield/console/control.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/screen_model.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/painter.hpp>
#include <maskfield/field/internal/symbols.hpp>

namespace maskfield {

namespace {

void CheckOption(bool holds, std::string_view name, int value, const std::string& allowed) {
  if (holds) return;
  throw std::invalid_argument("Form: " + std::string(name) + " " + std::to_string(value) +
                              " is not " + std::string(allowed));
}

void CheckOptions(const FormOptions& options) {
  CheckOption(
      options.rows >= kMinimumRows && options.rows <= kMaximumRows, "rows", options.rows,
      "a screen's rows " + std::to_string(kMinimumRows) + "-" + std::to_string(kMaximumRows));
  CheckOption(options.columns >= kMinimumColumns && options.columns <= kMaximumColumns, "columns",
              options.columns,
              "a screen's columns " + std::to_string(kMinimumColumns) + "-" +
                  std::to_string(kMaximumColumns));
  const std::string rows = "a row 1-" + std::to_string(options.rows);
  const std::string columns = "a column 1-" + std::to_string(options.columns);
  CheckOption(options.first_row >= 1 && options.first_row <= options.rows, "first_row",
              options.first_row, rows);
  CheckOption(options.label_column >= 1 && options.label_column <= options.columns, "label_column",
              options.label_column, columns);
  CheckOption(options.label_gap >= 0, "label_gap", options.label_gap, "0 or more");
  CheckOption(options.shortest_label >= 0, "shortest_label", options.shortest_label, "0 or more");
  CheckOption(options.message_row == kLastRow ||
                  (options.message_row >= 0 && options.message_row <= options.rows),
              "message_row", options.message_row, rows + ", 0 for none or kLastRow");
  CheckOption(options.message_column >= 1 && options.message_column <= options.columns,
              "message_column", options.message_column, columns);
  CheckOption(options.message_width >= 0, "message_width", options.message_width, "0 or more");
}

int MessageRow(const FormOptions& options) {
  return options.message_row == kLastRow ? options.rows : options.message_row;
}

// What the layout needs of one field: its label's and its mask's columns and the place asked for.
struct Sizes {
  int label = 0;
  int width = 0;
  int row = 0, column = 0, label_column = 0;
  int height = 1;
};

// The labels' columns: the longest label's, the gap after it, and the room the labels of the
// fields the form places get: the longest's, or on a screen too narrow for the widest of their
// rows as many fewer as it lacks, down to shortest_label.
struct LabelColumns {
  int longest = 0, gap = 0, room = 0;
};
LabelColumns Labels(const FormOptions& options, const std::vector<Sizes>& fields) {
  LabelColumns labels;
  for (const Sizes& field : fields) labels.longest = std::max(labels.longest, field.label);
  labels.gap = labels.longest == 0 ? 0 : options.label_gap;
  labels.room = labels.longest;
  if (options.shortest_label == 0 || labels.longest <= options.shortest_label) return labels;
  int right_end = 0;
  for (const Sizes& field : fields) {
    if (field.column != 0) continue;
    right_end =
        std::max(right_end, options.label_column + labels.longest + labels.gap + field.width - 1);
  }
  const int lacking = right_end - options.columns;
  if (lacking > 0) labels.room = std::max(options.shortest_label, labels.longest - lacking);
  return labels;
}

// Puts every field whose place was left to the form in the form's layout: one row each from
// first_row, labels at label_column, fields label_gap columns after the longest label (right at
// label_column when no field has a label), or after the room the labels are cut to.
FormLayout Place(const FormOptions& options, const std::vector<Sizes>& fields) {
  const LabelColumns labels = Labels(options, fields);
  FormLayout layout;
  int rows_below = 0;  // of the fields of several rows before this one
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Sizes& field = fields[i];
    FormPlace place;
    place.row = field.row != 0 ? field.row : options.first_row + int(i) + rows_below;
    rows_below += field.height - 1;
    place.label_column = field.label_column != 0 ? field.label_column : options.label_column;
    place.column =
        field.column != 0 ? field.column : options.label_column + labels.room + labels.gap;
    const int label = field.column != 0 ? field.label : std::min(field.label, labels.room);
    layout.extent.rows = std::max(layout.extent.rows, place.row + field.height - 1);
    layout.extent.columns = std::max(
        {layout.extent.columns, place.label_column + label - 1, place.column + field.width - 1});
    layout.places.push_back(place);
  }
  if (const int message_row = MessageRow(options); message_row > 0) {
    layout.extent.rows = std::max(layout.extent.rows, message_row);
    if (options.message_width > 0) {
      layout.extent.columns =
          std::max(layout.extent.columns,
                   std::min(options.columns, options.message_column + options.message_width - 1));
    }
  }
  return layout;
}

// The columns of a label or mask in any script; std::invalid_argument when the screen cannot
// show it.
int Columns(std::string_view text, std::string_view what, std::string_view place) {
  if (IsPrintableAscii(text)) return int(text.size());
  if (const std::optional<std::string> fault = ShowableTextFault(text)) {
    throw std::invalid_argument(std::string(place) + ": the " + std::string(what) + " " + *fault);
  }
  return *TextColumns(text);
}

}  // namespace

FormLayout LayOutForm(const FormOptions& options, const std::vector<FormField>& fields) {
  std::vector<Sizes> sizes;
  for (const FormField& field : fields) {
    if (!field.field) throw std::invalid_argument("LayOutForm: a field is missing");
    sizes.push_back({Columns(field.label, "label", "LayOutForm"), field.field->width(), field.row,
                     field.column, field.label_column, field.field->height()});
  }
  return Place(options, sizes);
}

const FormFieldResult* FormResult::find(std::string_view name) const {
  for (const FormFieldResult& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

struct Form::Impl {
  struct Entry {
    FormField spec;          // as added: UTF-8, with the positions asked for
    Field* field = nullptr;  // spec's
    int label_width = 0;
    int label_columns = 0;                      // those it shows in, fewer than its width when cut
    int width = 0;                              // the field's columns
    int height = 1;                             // and rows
    bool visited = false;                       // the user has been in the field and left it
    int row = 0, column = 0, label_column = 0;  // where it stands
  };

  FormOptions options;
  std::vector<Entry> entries;
  FormLayout layout;
  std::size_t current = 0;
  FormState state = FormState::Editing;
  std::string message;                // UTF-8
  mutable std::string message_drawn;  // what the message line shows
  FormKeyOutcome outcome;             // what the last key did
  // The rows drawn below the field being edited (Field::RowsBelow), and the look of the blanks
  // that take their place once they are gone.
  struct Below {
    int row = 0, column = 0, rows = 0, width = 0;
  };
  mutable Below below;
  mutable Colours below_blank = kDoneColours;
  // The rows of labels and fields that a new size moved (labels cut, the fields after them moved
  // left), from the label's first column to the field's last as they stood: blanked, in the
  // look below_blank has, before the form is drawn again.
  struct Moved {
    int row = 0, from = 0, to = 0;
  };
  mutable std::vector<Moved> moved;

  Colours MessageColours() const { return options.message_colours.value_or(options.label_colours); }

  // Places every field. `resized`: the screen changed size, and what a field left is blanked.
  void LayOut(bool resized = false) {
    std::vector<Sizes> sizes;
    for (const Entry& entry : entries) {
      sizes.push_back({entry.label_width, entry.width, entry.spec.row, entry.spec.column,
                       entry.spec.label_column, entry.height});
    }
    layout = Place(options, sizes);
    const int label_room = Labels(options, sizes).room;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Entry& was = entries[i];
      const FormPlace& place = layout.places[i];
      if (resized && (was.row != place.row || was.column != place.column)) {
        for (int row = was.row; row < was.row + was.height; ++row) {
          moved.push_back({row, was.label_column, was.column + was.width - 1});
        }
      }
      entries[i].row = layout.places[i].row;
      entries[i].column = layout.places[i].column;
      entries[i].label_column = layout.places[i].label_column;
      entries[i].label_columns = entries[i].spec.column != 0
                                     ? entries[i].label_width
                                     : std::min(entries[i].label_width, label_room);
    }
  }

  FieldValue ValueOf(const Entry& entry, std::string& text, std::string& formatted,
                     std::string& mask) const {
    mask = entry.field->mask();
    text = entry.field->Text();
    formatted = entry.field->Shown();
    return {entry.spec.label, text, formatted, mask, entry.field->numeric()};
  }

  // The message of the field's check, "" when it passes or has none. A secret field's message
  // never quotes its value.
  std::string Check(const Entry& entry) const {
    if (!entry.spec.validator) return "";
    std::string text, formatted, mask;
    std::string message = entry.spec.validator(ValueOf(entry, text, formatted, mask));
    if (entry.field->secret() && !message.empty() && !text.empty() &&
        (message.find(text) != std::string::npos || message.find(formatted) != std::string::npos)) {
      message = (entry.spec.label.empty() ? "This field" : entry.spec.label) + " is not valid.";
    }
    return message;
  }

  // What the message line shows in the field being edited before any check has spoken.
  void ShowHint() { SetMessage(entries.empty() ? "" : entries[current].spec.hint); }

  void SetMessage(std::string text) {
    if (const std::optional<std::string> fault = ShowableTextFault(text)) {
      throw std::invalid_argument("Form: the message " + *fault);
    }
    message = std::move(text);
  }

  // A value that failed its check: the message, the hook, and the bell if the field rings.
  void Refuse(Entry& entry, std::string text, const Key& key) {
    SetMessage(std::move(text));
    outcome.effect = KeyEffect::Refused;
    outcome.bell = entry.field->Refuse(key);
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
    ShowHint();
  }

  // A click: into the field under it, checking the field left as going forward does.
  void Click(ClickPlace place, const Key& key) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      Entry& entry = entries[i];
      const int offset = place.column - entry.column;
      const int row = place.row - entry.row;
      if (row < 0 || row >= entry.height || offset < 0 || offset >= entry.width) continue;
      if (i != current) {
        if (std::string failed = Check(entries[current]); !failed.empty()) {
          Refuse(entries[current], std::move(failed), key);
          return;
        }
        MoveTo(i);
        outcome.effect = KeyEffect::Taken;
      }
      const KeyOutcome clicked = entry.field->Click(offset, row);
      if (clicked.effect != KeyEffect::NoMeaning) outcome.effect = clicked.effect;
      outcome.changed = clicked.changed;
      return;
    }
  }

  void Submit(const Key& key) {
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

  void Navigate(ExitKey exit_key, const Key& key) {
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
      ShowHint();
    }
  }

  // The field at rest: its characters as they stand, in its done colours, the cursor left alone.
  FieldView RestingView(const Entry& entry) const {
    FieldView view;
    entry.field->RestingViewInto(view);
    return view;
  }

  FieldView ViewOf(std::size_t index) const {
    const Entry& entry = entries[index];
    if (index != current || state != FormState::Editing) return RestingView(entry);
    FieldView view;
    entry.field->ViewInto(view);
    return view;
  }

  // Whether `row` and `column` are on the console, as a form laid out for a larger screen may
  // leave them until it is laid out again.
  static bool OnScreen(const Console& console, int row, int column) {
    return row >= 1 && row <= console.rows() && column >= 1 && column <= console.columns();
  }

  void DrawEntry(Console& console, std::size_t index) const {
    const Entry& entry = entries[index];
    if (!OnScreen(console, entry.row, entry.column)) return;
    Painter(console, entry.row, entry.column, true, /*scroll=*/true).Draw(ViewOf(index));
  }

  // `text` from `column` as far as `room` columns go, padded with blanks to `pad` columns.
  static void WriteClipped(Console& console, std::string_view text, int room, int pad) {
    FieldView line{.text = std::string(text)};
    const Visible visible = VisibleUtf8Part(line, 1, room);
    if (IsPrintableAscii(visible.text)) {
      console.WriteText(visible.text);
    } else {
      console.WriteUtf8(visible.text);
    }
    const int written = TextColumns(visible.text).value_or(0);
    if (pad > written) console.WriteText(std::string(std::size_t(pad - written), ' '));
  }

  void DrawLabels(Console& console) const {
    console.SetLook(options.label_colours.fore, options.label_colours.back,
                    options.label_colours.attributes);
    for (const Entry& entry : entries) {
      if (!OnScreen(console, entry.row, entry.label_column)) continue;
      console.PlaceCursor(entry.row, entry.label_column);
      const int room = console.columns() + 1 - entry.label_column;
      if (entry.label_columns >= entry.label_width) {
        WriteClipped(console, entry.spec.label, room, 0);
        continue;
      }
      // Cut: its first columns, a blank where a wide character would not fit, then "…".
      const int kept = std::max(0, entry.label_columns - 1);
      std::string cut(ColumnsOf(entry.spec.label, 0, kept).text);
      cut.append(std::size_t(kept - TextColumns(cut).value_or(0)), ' ');
      WriteClipped(console, cut + "\u2026", room, 0);
    }
  }

  void DrawMessage(Console& console) const {
    const int message_row = MessageRow(options);
    if (message_row == 0 || !OnScreen(console, message_row, options.message_column)) return;
    const Colours colours = MessageColours();
    int room = console.columns() + 1 - options.message_column;
    if (options.message_width > 0) room = std::min(room, options.message_width);
    console.SetLook(colours.fore, colours.back, colours.attributes);
    console.PlaceCursor(message_row, options.message_column);
    WriteClipped(console, message, room, room);
    message_drawn = message;
  }

  // Blanks where rows below a field were drawn.
  void ClearBelow(Console& console) const {
    console.SetLook(below_blank.fore, below_blank.back, below_blank.attributes);
    for (int row = below.row; row < below.row + below.rows; ++row) {
      if (!OnScreen(console, row, below.column)) break;
      const int room = std::min(below.width, console.columns() + 1 - below.column);
      console.PlaceCursor(row, below.column);
      console.WriteText(std::string(std::size_t(room), ' '));
    }
    below = {};
  }

  void ClearMoved(Console& console) const {
    console.SetLook(below_blank.fore, below_blank.back, below_blank.attributes);
    for (const Moved& span : moved) {
      if (!OnScreen(console, span.row, span.from)) continue;
      const int to = std::min(span.to, console.columns());
      console.PlaceCursor(span.row, span.from);
      console.WriteText(std::string(std::size_t(to - span.from + 1), ' '));
    }
    moved.clear();
  }

  void DrawBelow(Console& console) const {
    if (entries.empty() || state != FormState::Editing) return;
    const Entry& entry = entries[current];
    const std::vector<FieldView> rows = entry.field->RowsBelow();
    below = {.row = entry.row + 1, .column = entry.column, .rows = int(rows.size())};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!OnScreen(console, below.row + int(i), entry.column)) break;
      FieldView view = rows[i];
      view.cursor = {};
      below.width = std::max(below.width, TextColumns(view.text).value_or(0));
      Painter(console, below.row + int(i), entry.column, true).Draw(view);
    }
  }

  // Everything; the field being edited last, so that the cursor is where it edits.
  void DrawAll(Console& console) const {
    if (below.rows > 0) ClearBelow(console);
    if (!moved.empty()) ClearMoved(console);
    DrawLabels(console);
    DrawMessage(console);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i != current) DrawEntry(console, i);
    }
    DrawBelow(console);
    if (!entries.empty()) DrawEntry(console, current);
    if (state != FormState::Editing) console.ShowCursor(false);
  }
};

Form::Form() : Form(FormOptions{}, 0) {}

Form::Form(FormOptions options, int) : impl_(std::make_unique<Impl>()) {
  CheckOptions(options);
  impl_->options = std::move(options);
}
Form::Form(Form&&) noexcept = default;
Form& Form::operator=(Form&&) noexcept = default;
Form::~Form() = default;

// A form moved from has no Impl; it gets an empty one when it is used again.
Form::Impl& Form::impl() {
  if (!impl_) impl_ = std::make_unique<Impl>();
  return *impl_;
}

const Form::Impl& Form::impl() const {
  static const Impl empty;
  return impl_ ? *impl_ : empty;
}

Form& Form::Add(FormField spec) {
  Impl& impl = this->impl();
  for (const Impl::Entry& entry : impl.entries) {
    if (entry.spec.name == spec.name) {
      throw std::invalid_argument("Form: a field named \"" + VisibleText(spec.name) +
                                  "\" is there already");
    }
  }
  Impl::Entry entry;
  entry.label_width = Columns(spec.label, "label", "Form");
  const auto fault = [&spec](std::string_view what) {
    return std::invalid_argument("Form: the field \"" + VisibleText(spec.name) +
                                 "\": " + std::string(what));
  };
  if (!spec.field) throw fault("there is no field");
  if (const std::optional<std::string> hint = ShowableTextFault(spec.hint)) {
    throw fault("the hint " + *hint);
  }
  spec.field->SetExitKeys(ExitKeys::All());
  entry.width = spec.field->width();
  entry.height = std::max(1, spec.field->height());
  entry.field = spec.field.get();
  entry.spec = std::move(spec);
  impl.entries.push_back(std::move(entry));
  impl.LayOut();
  const int rows = impl.options.rows, columns = impl.options.columns;
  for (const Impl::Entry& laid : impl.entries) {
    const bool on_screen = laid.row >= 1 && laid.row <= rows && laid.column >= 1 &&
                           laid.column <= columns && laid.label_column >= 1 &&
                           laid.label_column <= columns;
    const bool fits = laid.column + laid.width - 1 <= columns && laid.row + laid.height - 1 <= rows;
    if (!on_screen || !fits) {
      const std::string name = laid.spec.name;
      impl.entries.pop_back();
      impl.LayOut();
      throw std::invalid_argument("Form: the field \"" + VisibleText(name) +
                                  (on_screen ? "\" does not fit on its row"
                                             : "\" would stand off the " + std::to_string(columns) +
                                                   "x" + std::to_string(rows) + " screen"));
    }
  }
  if (impl.entries.size() == 1 && impl.state == FormState::Editing) impl.ShowHint();
  return *this;
}

std::size_t Form::size() const {
  return impl().entries.size();
}

void Form::Start() {
  Impl& impl = this->impl();
  impl.SetMessage("");
  impl.outcome = {};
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
  impl.ShowHint();
}

FormKeyOutcome Form::HandleKey(const Key& key) {
  Impl& impl = this->impl();
  impl.outcome = {.state = impl.state};
  if (impl.state != FormState::Editing || impl.entries.empty()) return impl.outcome;
  const std::size_t before = impl.current;
  if (const std::optional<ClickPlace> place = key.click()) {
    impl.Click(*place, key);
    impl.outcome.moved = impl.current != before;
    return impl.outcome;
  }
  const KeyOutcome field = impl.entries[impl.current].field->HandleKey(key);
  impl.outcome.effect = field.effect;
  impl.outcome.changed = field.changed;
  impl.outcome.bell = field.bell;
  if (field.effect == KeyEffect::Ended) impl.Navigate(*field.exit_key, key);
  impl.outcome.state = impl.state;
  impl.outcome.moved = impl.current != before;
  return impl.outcome;
}

void Form::Draw(Console& console) const {
  impl().DrawAll(console);
}

FormState Form::state() const {
  return impl().state;
}

std::size_t Form::current() const {
  return impl().current;
}

const std::string& Form::message() const {
  return impl().message;
}

const Field& Form::field(std::size_t index) const {
  return *impl().entries.at(index).field;
}

Field& Form::field(std::size_t index) {
  return *impl().entries.at(index).field;
}

int Form::row(std::size_t index) const {
  return impl().entries.at(index).row;
}

int Form::column(std::size_t index) const {
  return impl().entries.at(index).column;
}

FormResult Form::Result() const {
  const Impl& impl = this->impl();
  FormResult result;
  result.submitted = impl.state == FormState::Submitted;
  for (const Impl::Entry& entry : impl.entries) {
    result.fields.push_back({entry.spec.name, entry.field->Text(), entry.field->Shown()});
  }
  return result;
}

FormExtent Form::Extent() const {
  return impl().layout.extent;
}

void Form::Resize(int rows, int columns) {
  Impl& impl = this->impl();
  if (rows == impl.options.rows && columns == impl.options.columns) return;
  FormOptions options = impl.options;
  options.rows = rows;
  options.columns = columns;
  CheckOption(rows >= kMinimumRows && rows <= kMaximumRows, "rows", rows, "a screen's rows");
  CheckOption(columns >= kMinimumColumns && columns <= kMaximumColumns, "columns", columns,
              "a screen's columns");
  impl.options = options;
  impl.LayOut(/*resized=*/true);
}

FormResult Form::Run(Console& console) {
  Impl& impl = this->impl();
  const Colours entry_colours{console.fore(), console.back(), console.attributes()};
  // Clicks are asked for while the form runs, and no longer however it ends.
  struct Clicks {
    Console& console;
    explicit Clicks(Console& c) : console(c) { console.WantClicks(true); }
    ~Clicks() { console.WantClicks(false); }
  } clicks(console);
  Start();
  Resize(console.rows(), console.columns());
  impl.below_blank = entry_colours;
  impl.DrawAll(console);
  std::vector<Painter> painters;  // one for each field, kept ready
  const auto make_painters = [&] {
    painters.clear();
    for (const Impl::Entry& entry : impl.entries) {
      painters.emplace_back(console, std::min(entry.row, console.rows()),
                            std::min(entry.column, console.columns()), true, /*scroll=*/true);
    }
  };
  make_painters();
  FieldView view;  // the field being edited, drawn again after every key
  while (impl.state == FormState::Editing) {
    // The cells that a resize adds while the key is awaited take the look the form found: the
    // painters set their own before they draw.
    console.SetLook(entry_colours.fore, entry_colours.back, entry_colours.attributes);
    const std::string text = console.WaitForKey();
    if (console.rows() != impl.options.rows || console.columns() != impl.options.columns) {
      // The console changed size while the key was awaited: lay out and draw everything again.
      Resize(console.rows(), console.columns());
      make_painters();
      impl.DrawAll(console);
    }
    const std::optional<Key> key = Key::FromText(text);
    painters[impl.current].HideCursor();  // while the key is handled
    const std::size_t before = impl.current;
    // A text that is no key means nothing; the field's cursor is drawn again all the same.
    const FormKeyOutcome outcome = key ? HandleKey(*key) : FormKeyOutcome{.state = impl.state};
    if (outcome.bell) console.SoundBell();
    // Only what the key changed is drawn again: the field left, the message line, the field now
    // being edited, or only the cursor when nothing else changed.
    if (outcome.moved) impl.DrawEntry(console, before);
    if (impl.message != impl.message_drawn) impl.DrawMessage(console);
    if (impl.state != FormState::Editing) {
      if (impl.below.rows > 0) {
        impl.DrawAll(console);  // what the rows below covered, too
      } else {
        impl.DrawEntry(console, impl.current);
      }
      break;
    }
    const Impl::Entry& entry = impl.entries[impl.current];
    // Rows below the field (a date's calendar) that show or showed: all of it drawn again.
    if (impl.below.rows > 0 || !entry.field->RowsBelow().empty()) {
      impl.DrawAll(console);
      continue;
    }
    if (!Impl::OnScreen(console, entry.row, entry.column)) continue;
    view.rows_below.clear();  // the storage is the last field's, which may have had several rows
    view.cursor.row = 0;
    entry.field->ViewInto(view);
    if (outcome.moved || outcome.changed) {
      painters[impl.current].Draw(view);
    } else {
      painters[impl.current].PlaceCursor(view);
    }
  }
  console.ShowCursor(false);
  console.SetLook(entry_colours.fore, entry_colours.back, entry_colours.attributes);
  return Result();
}

}  // namespace maskfield
