#pragma once
// A field of several rows for free text, such as an address or a note: ROWS x COLUMNS, its text
// wrapped at spaces (a word longer than a row is broken at the row's end), any script, wide
// characters in two columns. Its value keeps the newlines typed.
//
// Keys: a character goes in at the cursor, Enter starts a new line, Backspace and Del remove the
// character before and under the cursor, Left and Right go a character back and on (across
// lines), Up and Down a row up and down, Home and End to the start and the end of the row, Ctrl-E
// clears it; a paste goes in whole, its newlines kept. Up on the first row and Down on the last
// end the edit with Up and Down, Tab and Esc with themselves, PgUp and PgDn too; Ctrl-D ends it
// with Enter, which here makes a new line (so that in a form it goes on, and submits on the last
// field). Typing past the maximum length is refused. More rows than the field has scroll, the
// cursor's always in sight. The first key does not clear the preset.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field.hpp>
#include <maskfield/field/field_options.hpp>

namespace maskfield {

class TextAreaText;

class TextAreaField final : public Field {
 public:
  // `rows` 1 to 1000, `columns` 2 to 1000, at most `max_length` characters (grapheme clusters,
  // newlines counted; 0: rows x columns), `preset` UTF-8 with "\n" (or "\r\n") between lines.
  // std::invalid_argument for a size out of range, or a preset with a character a cell cannot
  // show (a control character, one that would reorder the text) or longer than max_length. The
  // options' letter case, blank, secret and placeholder do not apply.
  TextAreaField(int rows, int columns, std::string_view preset = "", std::size_t max_length = 0,
                FieldOptions options = {}, ExitKeys exit_keys = kEditExitKeys);
  TextAreaField(TextAreaField&&) noexcept;
  TextAreaField& operator=(TextAreaField&&) noexcept;
  ~TextAreaField() override;

  int width() const override;
  int height() const override { return rows_; }
  void ViewInto(FieldView& view) const override;
  void RestingViewInto(FieldView& view) const override;
  // The text with its newlines.
  std::string Text() const override;
  // The rows as they show now, joined by newlines.
  std::string Shown() const override;
  std::size_t max_length() const;

 protected:
  KeyOutcome OnKey(const Key& key) override;
  KeyOutcome OnClickAt(int offset, int row) override;

 private:
  // Scrolls so that the cursor's row shows.
  void FollowCursor();
  void RowsInto(FieldView& view) const;

  int rows_;
  std::unique_ptr<TextAreaText> text_;
  std::size_t top_ = 0;  // the first row shown
};

}  // namespace maskfield
