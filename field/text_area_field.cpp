/*
 * Shows a window of `rows_` rows onto a text that may be longer, and turns keys and clicks into
 * edits, cursor moves or the field's end. TextAreaText holds the text, its rows and the cursor;
 * `top_` is the text row at the window's top. Whatever moves the cursor must call FollowCursor
 * before the next view is made, because the views compute the cursor's row from `top_`.
 */
#include <maskfield/field/text_area_field.hpp>

#include <stdexcept>

#include <maskfield/console/screen_model.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/text_area_text.hpp>

namespace maskfield {

namespace {

constexpr char32_t kCtrlD = 4;

std::unique_ptr<TextAreaText> MakeText(int rows, int columns, std::string_view preset,
                                       std::size_t max_length) {
  const auto size = [&](std::string_view what, int value, int least) {
    if (value < least || value > 1000) {
      throw std::invalid_argument("TextAreaField: " + std::string(what) + " " +
                                  std::to_string(value) + " is not " + std::to_string(least) +
                                  "-1000");
    }
  };
  size("rows", rows, 1);
  size("columns", columns, 2);
  // The sizes are checked before this, so a negative one never reaches the unsigned casts. With no
  // maximum given, the limit is one character per cell: 3 rows of 20 columns hold 60.
  const std::size_t longest =
      max_length == 0 ? std::size_t(rows) * std::size_t(columns) : max_length;
  std::optional<std::vector<TextCluster>> clusters = TextClusters(preset);
  if (!clusters) {
    throw std::invalid_argument("TextAreaField: the preset \"" + VisibleText(preset) +
                                "\" holds a character a cell cannot show");
  }
  // Counts clusters, not bytes, so an accented letter is one character however it is encoded.
  if (clusters->size() > longest) {
    throw std::invalid_argument("TextAreaField: the preset \"" + VisibleText(preset) + "\" has " +
                                std::to_string(clusters->size()) + " characters; the field holds " +
                                std::to_string(longest));
  }
  return std::make_unique<TextAreaText>(columns, longest, std::move(*clusters));
}

}  // namespace

TextAreaField::TextAreaField(int rows, int columns, std::string_view preset, std::size_t max_length,
                             FieldOptions options, ExitKeys exit_keys)
    : Field(std::move(options), exit_keys),
      rows_(rows),
      text_(MakeText(rows, columns, preset, max_length)) {
  // A preset can be taller than the window, so the first view may already need scrolling to the
  // cursor.
  FollowCursor();
}

// Defaulted here, where TextAreaText is a complete type, which std::unique_ptr needs to destroy
// it.
TextAreaField::TextAreaField(TextAreaField&&) noexcept = default;
TextAreaField& TextAreaField::operator=(TextAreaField&&) noexcept = default;
TextAreaField::~TextAreaField() = default;

int TextAreaField::width() const {
  return text_->columns();
}

std::size_t TextAreaField::max_length() const {
  return text_->max_length();
}

std::string TextAreaField::Text() const {
  return text_->Text();
}

// Joins only the rows in the window, padding included, while Text() asks for the whole text.
std::string TextAreaField::Shown() const {
  FieldView view;
  RowsInto(view);
  std::string shown = view.text;
  for (const std::string& row : view.rows_below) shown += "\n" + row;
  return shown;
}

void TextAreaField::RowsInto(FieldView& view) const {
  const auto row = [&](std::size_t index) {
    // Window rows past the end of the text become spaces of the full width, so the view has
    // `rows_` rows even for a short text.
    return index < text_->rows().size() ? text_->RowText(index)
                                        : std::string(std::size_t(text_->columns()), ' ');
  };
  view.text = row(top_);
  // The first row goes in `text`, so one fewer goes below; MakeText has refused a row count under
  // 1. Resizing also drops rows left in a reused view.
  view.rows_below.resize(std::size_t(rows_ - 1));
  for (std::size_t i = 1; i < std::size_t(rows_); ++i) view.rows_below[i - 1] = row(top_ + i);
}

void TextAreaField::ViewInto(FieldView& view) const {
  RowsInto(view);
  view.keeps_right_end = false;
  view.ended = ended();
  if (ended()) {
    view.colours = options().done_colours;
    view.cursor = {};
    return;
  }
  view.colours = options().colours;
  // The row is counted from the window's top: text row 7 with `top_` 5 gives 2.
  view.cursor = {.offset = text_->CursorColumn(),
                 .visible = true,
                 .shape = CursorShape::Line,
                 .row = int(text_->CursorRow() - top_)};
}

// Draws the field as finished whatever ended() says: done colours and no cursor.
void TextAreaField::RestingViewInto(FieldView& view) const {
  RowsInto(view);
  view.colours = options().done_colours;
  view.cursor = {};
  view.keeps_right_end = false;
  view.ended = true;
}

// Scrolls no further than it must. With 3 rows shown from row 0 and the cursor on row 5, `top_`
// becomes 3 and rows 3 to 5 show.
void TextAreaField::FollowCursor() {
  const std::size_t row = text_->CursorRow();
  if (row < top_) top_ = row;
  if (row >= top_ + std::size_t(rows_)) top_ = row + 1 - std::size_t(rows_);
  // No blank rows shown below the text while it has rows above.
  const std::size_t rows = text_->rows().size();
  // The first test keeps the unsigned subtraction from wrapping. When a text shrinks to 4 rows
  // under a 3-row window at row 3, `top_` falls back to 1.
  if (rows >= std::size_t(rows_) && top_ > rows - std::size_t(rows_)) {
    top_ = rows - std::size_t(rows_);
  }
}

KeyOutcome TextAreaField::OnKey(const Key& key) {
  using Effect = TextAreaText::Effect;
  const std::optional<NamedKey> name = key.name();
  // Enter makes a new line, so Ctrl-D does what Enter does in other fields.
  if (key.character() == kCtrlD && exit_keys().contains(ExitKey::Enter)) {
    return {.effect = KeyEffect::Ended, .exit_key = ExitKey::Enter};
  }
  // These three edit or move within the text, so they must skip the general exit check, which
  // could otherwise end the field at the first new line or row change.
  if (name != NamedKey::Enter && name != NamedKey::Up && name != NamedKey::Down) {
    if (std::optional<KeyOutcome> ends = EndsOn(key)) return *ends;
  }
  const std::size_t top = top_;
  const Effect effect = text_->HandleKey(key);
  switch (effect) {
    case Effect::kTaken: {
      FollowCursor();
      return {.effect = KeyEffect::Taken, .changed = true};
    }
    case Effect::kRefused:
      return {.effect = KeyEffect::Refused};
    case Effect::kOffTop:
    case Effect::kOffBottom: {
      const ExitKey exit = effect == Effect::kOffTop ? ExitKey::Up : ExitKey::Down;
      // Up and Down end the field only from the text's edge, and only when they are among its exit
      // keys.
      if (!exit_keys().contains(exit)) return {};
      return {.effect = KeyEffect::Ended, .exit_key = exit};
    }
    case Effect::kNoMeaning:
      break;
  }
  return {.changed = top != top_};
}

KeyOutcome TextAreaField::OnClickAt(int offset, int row) {
  if (row < 0 || row >= rows_ || offset < 0 || offset >= width()) return {};
  // The clicked row counts from the window's top: row 2 with `top_` 4 is text row 6. A click on a
  // blank row below the text passes a row past its last, which PlaceCursor has to accept.
  text_->PlaceCursor(top_ + std::size_t(row), offset);
  FollowCursor();
  return {.effect = KeyEffect::Taken, .changed = true};
}

}  // namespace maskfield
