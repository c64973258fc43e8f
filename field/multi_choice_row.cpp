/*
 * Keeps a row of choices with a mark for each and a cursor on one of them, and draws as much of it
 * as a given number of columns can hold. The constructor fixes each choice's first column and
 * width once; Width, the scrolling and the cursor's place are all worked out from those two lists,
 * which run parallel to the choices. HandleKey changes only the cursor and the marks, and ShownIn
 * derives the scroll from the cursor each time, so no scroll position is kept between calls.
 */
#include <maskfield/field/multi_choice_row.hpp>

#include <algorithm>
#include <stdexcept>

#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/letters.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/symbols.hpp>

namespace maskfield {

namespace {

constexpr int kMarkColumns = 4;  // "[x] "
constexpr int kGap = 2;          // between two choices

std::string Quoted(std::string_view text) {
  return "\"" + VisibleText(text) + "\"";
}

char32_t FirstCharacter(std::string_view text) {
  char32_t c = 0;
  if (text.empty() || Utf8CharacterLength(text, c) == 0) return 0;
  return c;
}

}  // namespace

MultiChoiceRow::MultiChoiceRow(std::vector<std::string> choices,
                               const std::vector<std::string>& chosen)
    : choices_(std::move(choices)), chosen_(choices_.size(), false) {
  if (choices_.empty()) throw std::invalid_argument("a multiple choice needs choices");
  int column = 0;
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    const std::string& choice = choices_[i];
    if (choice.empty()) throw std::invalid_argument("a choice is empty");
    if (auto fault = ShowableTextFault(choice)) {
      throw std::invalid_argument("the choice " + Quoted(choice) + ": " + *fault);
    }
    // Only the choices before this one are searched, and the comparison is exact: "Red" and "red"
    // may stand together.
    if (std::find(choices_.begin(), choices_.begin() + long(i), choice) !=
        choices_.begin() + long(i)) {
      throw std::invalid_argument("the choice " + Quoted(choice) + " is given twice");
    }
    if (i > 0) column += kGap;
    starts_.push_back(column);
    // Dereferenced without a test, which leans on the check by ShowableTextFault above. "Red" and
    // "Blue" get widths 7 and 8 and start at columns 0 and 9, so the row is 17 wide.
    widths_.push_back(kMarkColumns + *TextColumns(choice));
    column += widths_.back();
  }
  for (const std::string& name : chosen) {
    const auto at = std::find(choices_.begin(), choices_.end(), name);
    if (at == choices_.end()) {
      throw std::invalid_argument("the chosen " + Quoted(name) + " is none of the choices");
    }
    chosen_[std::size_t(at - choices_.begin())] = true;
  }
}

MultiChoiceRow::Outcome MultiChoiceRow::HandleKey(const Key& key) {
  const std::size_t before = cursor_;
  if (const auto name = key.name()) {
    switch (*name) {
      case NamedKey::Left:
        if (cursor_ > 0) --cursor_;
        break;
      case NamedKey::Right:
        if (cursor_ + 1 < choices_.size()) ++cursor_;
        break;
      case NamedKey::Home:
        cursor_ = 0;
        break;
      case NamedKey::End:
        cursor_ = choices_.size() - 1;
        break;
      default:
        return Outcome::NoMeaning;
    }
    // Left on the first choice or Right on the last moves nothing and has no meaning, which leaves
    // the key to the caller.
    return cursor_ == before ? Outcome::NoMeaning : Outcome::Moved;
  }
  const auto typed = key.character();
  if (!typed) return Outcome::NoMeaning;
  // Space is tested before the search by letter, so it toggles even where a choice begins with a
  // space.
  if (*typed == U' ') {
    chosen_[cursor_] = !chosen_[cursor_];
    return Outcome::Toggled;
  }
  const char32_t wanted = LowerCaseOf(*typed);
  // The search starts after the cursor and comes round to the cursor's own choice last, so
  // repeating a letter steps through the choices that share it. From "Red" in Red, Blue, Rust, "r"
  // goes to Rust and "r" again back to Red.
  for (std::size_t step = 1; step <= choices_.size(); ++step) {
    const std::size_t at = (cursor_ + step) % choices_.size();
    if (LowerCaseOf(FirstCharacter(choices_[at])) == wanted) {
      cursor_ = at;
      return cursor_ == before ? Outcome::NoMeaning : Outcome::Moved;
    }
  }
  return Outcome::NoMeaning;
}

std::vector<std::string> MultiChoiceRow::Chosen() const {
  std::vector<std::string> chosen;
  // The result follows the order of the choices, not the order in which they were toggled.
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    if (chosen_[i]) chosen.push_back(choices_[i]);
  }
  return chosen;
}

int MultiChoiceRow::Width() const {
  return starts_.back() + widths_.back();
}

MultiChoiceRow::Shown MultiChoiceRow::ShownIn(int columns) const {
  // At least one column, or the cursor's place, held to columns - 1, would fall below 0.
  columns = std::max(columns, 1);
  // The whole row as clusters, each with its first column.
  struct Placed {
    std::string text;
    int column;
    int width;
  };
  std::vector<Placed> cells;
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    int column = starts_[i];
    if (i > 0) {
      cells.push_back({std::string(std::size_t(kGap), ' '), column - kGap, kGap});
    }
    cells.push_back({chosen_[i] ? "[x] " : "[ ] ", column, kMarkColumns});
    column += kMarkColumns;
    std::string_view rest = choices_[i];
    while (!rest.empty()) {
      const Grapheme g = FirstGrapheme(rest);
      cells.push_back({std::string(rest.substr(0, g.length)), column, g.width});
      column += g.width;
      rest.remove_prefix(g.length);
    }
  }
  const int width = Width();
  // The least scroll that shows the cursor's choice whole (or its start, when it is wider than
  // the room).
  int first = 0;
  const int end = starts_[cursor_] + widths_[cursor_];
  if (width > columns) {
    // Scrolling to end - columns brings the choice's last column to the right edge; the limit at
    // its start keeps the mark box in sight when the choice is too wide. With "Red" and "Blue" in
    // 10 columns and the cursor on Blue, end is 17 and first is 7, so the row shows as "< [ ]
    // Blue".
    first = std::max(0, std::min(end - columns, starts_[cursor_]));
    first = std::min(first, width - columns);
  }
  Shown shown;
  shown.more_left = first > 0;
  shown.more_right = first + columns < width;
  // The cursor stands between the brackets, one column after the choice's start: 9 + 1 - 7 = 3 in
  // that example. The limit matters in a room of one column.
  shown.cursor = std::min(starts_[cursor_] + 1 - first, columns - 1);
  // A cut end shows "<" or ">" on its outermost column; a character cut there, or one that is
  // not ASCII under a mark, shows as blanks.
  for (const Placed& cell : cells) {
    const int from = std::max(cell.column, first);
    const int to = std::min(cell.column + cell.width, first + columns);
    if (from >= to) continue;
    const bool whole = from == cell.column && to == cell.column + cell.width;
    const bool left_mark = shown.more_left && from == first;
    const bool right_mark = shown.more_right && to == first + columns;
    if (whole && !left_mark && !right_mark) {
      shown.text += cell.text;
      continue;
    }
    // Cutting by columns works on bytes only where the text has one byte for each column; other
    // text becomes as many blanks as it had columns in sight, which keeps the width right.
    std::string piece =
        cell.text.size() == std::size_t(cell.width)
            ? cell.text.substr(std::size_t(from - cell.column), std::size_t(to - from))
            : std::string(std::size_t(to - from), ' ');
    if (left_mark) piece.front() = '<';
    // Written after the left mark, so ">" stands where both fall on the same single column.
    if (right_mark) piece.back() = '>';
    shown.text += piece;
  }
  // A room wider than the row is filled up with blanks, so the text takes exactly `columns`
  // columns either way.
  if (width < columns) shown.text += std::string(std::size_t(columns - width), ' ');
  return shown;
}

std::optional<std::string> ChosenCountFault(std::string_view label, std::size_t chosen,
                                            std::optional<std::size_t> least,
                                            std::optional<std::size_t> most) {
  // A bound that is not set checks nothing, and both bounds are inclusive: with `least` 2, a count
  // of 1 is a fault and 2 is not.
  if (least && chosen < *least) {
    return std::string(label) + " needs at least " + std::to_string(*least) + " chosen.";
  }
  if (most && chosen > *most) {
    return std::string(label) + " takes at most " + std::to_string(*most) + " chosen.";
  }
  return std::nullopt;
}

}  // namespace maskfield
