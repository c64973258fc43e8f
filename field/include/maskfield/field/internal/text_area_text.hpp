#pragma once
// The text of a text area, apart from any screen: grapheme clusters with hard newlines, a cursor
// between them, the rows they wrap into at a given width, and the edits a key makes. Pure: no
// console, no options, so that its wrapping and keys are tested as tables.
//
// Wrapping: each row takes as many clusters as fit in its columns, and a row breaks after the
// last space that fits, so that words stay whole; a space at which a row breaks may stand past
// its last column, where it is not drawn. A word longer than a row is broken where the row
// ends, and a wide character that would straddle the row's end goes to the next row. A newline
// ends its row. After a newline at the end, or a last row that is full, an empty row follows, for
// the cursor to stand on.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/key.hpp>

namespace maskfield {

struct TextCluster {
  std::string text;  // one grapheme cluster, or "\n"
  int width = 0;     // its columns; 0 for the newline
  bool operator==(const TextCluster&) const = default;
};

// One row of wrapped text: clusters [begin, end), the newline or the space it breaks at included.
struct WrappedRow {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const WrappedRow&) const = default;
};

// The rows of `text` at `columns` (2 or more) a row; at least one.
std::vector<WrappedRow> WrapClusters(const std::vector<TextCluster>& text, int columns);

// The clusters of valid UTF-8 `text`: each a cluster a cell can show, or a newline ("\r\n" and
// "\r" are newlines, a tab a space); nothing when `text` holds anything else.
std::optional<std::vector<TextCluster>> TextClusters(std::string_view text);

class TextAreaText {
 public:
  // A text of at most `max_length` clusters (newlines count) shown `columns` (2 or more) wide;
  // `text` from TextClusters, cut to max_length. The cursor at its end.
  TextAreaText(int columns, std::size_t max_length, std::vector<TextCluster> text = {});

  enum class Effect {
    kTaken,      // the key edited the text or moved the cursor
    kRefused,    // a character the text does not take, or one more than max_length
    kNoMeaning,  // a key that does nothing here (Left at the start, an exit key, ...)
    kOffTop,     // Up on the first row
    kOffBottom,  // Down on the last row
  };
  // Typed characters and Enter (a newline) go in at the cursor; Backspace and Del remove the
  // cluster before and under it (a newline joins two lines); Left and Right go a cluster back and
  // on, across lines; Up and Down go to the row above and below, to the column where the first of
  // a run of Up and Down keys started, or the nearest before it; Home and End to the start of the
  // cursor's row and after its last character; Ctrl-E clears it all; a paste goes in as typed,
  // its newlines kept, what the text cannot take dropped and what goes past max_length cut.
  Effect HandleKey(const Key& key);
  // The same for one typed grapheme cluster of UTF-8.
  Effect Type(std::string_view cluster);

  // The text, its newlines as "\n".
  std::string Text() const;
  const std::vector<TextCluster>& clusters() const { return text_; }
  const std::vector<WrappedRow>& rows() const { return rows_; }
  std::size_t cursor() const { return cursor_; }
  // The row the cursor stands on and its column there (within the row's columns).
  std::size_t CursorRow() const;
  int CursorColumn() const;
  // The row's characters as drawn, padded with blanks to the columns.
  std::string RowText(std::size_t row) const;
  int columns() const { return columns_; }
  std::size_t max_length() const { return max_length_; }
  // Puts the cursor on `row` (the last when past it) at the column nearest before `column`.
  void PlaceCursor(std::size_t row, int column);
  void Clear();

 private:
  Effect Insert(const TextCluster& cluster);
  Effect Vertical(bool down);
  int ColumnOf(std::size_t row, std::size_t index) const;
  // The last cursor place on `row`: after its last character.
  std::size_t RowLast(std::size_t row) const;
  void Rewrap() { rows_ = WrapClusters(text_, columns_); }

  int columns_;
  std::size_t max_length_;
  std::vector<TextCluster> text_;
  std::vector<WrappedRow> rows_;
  std::size_t cursor_ = 0;
  std::optional<int> goal_column_;  // while Up and Down follow one another
};

}  // namespace maskfield
