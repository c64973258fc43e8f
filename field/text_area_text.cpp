#include <maskfield/field/internal/text_area_text.hpp>

#include <algorithm>
#include <stdexcept>

#include <maskfield/console/control.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

namespace {

constexpr char32_t kCtrlE = 5;

bool IsNewline(const TextCluster& cluster) {
  return cluster.text == "\n";
}

bool IsSpace(const TextCluster& cluster) {
  return cluster.text == " ";
}

// One cluster a cell shows as it is, which stays one cluster beside any other, or nothing.
std::optional<TextCluster> ShowableCluster(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const Grapheme grapheme = FirstGrapheme(text);
  if (grapheme.length != text.size() || grapheme.control || !grapheme.has_base ||
      VisibleText(text) != text || JoinsNeighbours(text)) {
    return std::nullopt;
  }
  return TextCluster{std::string(text), grapheme.width};
}

// The clusters of `text` that a text area takes, the rest dropped.
std::vector<TextCluster> TakenClusters(std::string_view text, bool& dropped) {
  std::vector<TextCluster> taken;
  while (!text.empty()) {
    if (text[0] == '\r' || text[0] == '\n') {
      taken.push_back({"\n", 0});
      text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
      continue;
    }
    if (text[0] == '\t') {
      taken.push_back({" ", 1});
      text.remove_prefix(1);
      continue;
    }
    const Grapheme grapheme = FirstGrapheme(text);
    const std::size_t length = grapheme.length == 0 ? 1 : grapheme.length;
    if (std::optional<TextCluster> cluster = ShowableCluster(text.substr(0, length))) {
      taken.push_back(std::move(*cluster));
    } else {
      dropped = true;
    }
    text.remove_prefix(length);
  }
  return taken;
}

}  // namespace

std::vector<WrappedRow> WrapClusters(const std::vector<TextCluster>& text, int columns) {
  std::vector<WrappedRow> rows;
  std::size_t begin = 0;
  for (;;) {
    int width = 0;
    std::size_t after_space = 0;  // where the row may break, after a space; 0: nowhere yet
    std::size_t end = begin;
    bool newline = false;
    while (end < text.size()) {
      const TextCluster& cluster = text[end];
      if (IsNewline(cluster)) {
        ++end;
        newline = true;
        break;
      }
      if (width + cluster.width > columns) {
        if (IsSpace(cluster)) {
          ++end;  // the space the row breaks at stands past its end
        } else if (after_space > begin) {
          end = after_space;
        } else if (end == begin) {
          ++end;  // never an empty row: a character wider than the row still takes one
        }
        break;
      }
      width += cluster.width;
      ++end;
      if (IsSpace(cluster)) after_space = end;
    }
    rows.push_back({begin, end});
    if (end >= text.size()) {
      // After a newline or a full row, the cursor at the end stands on a row of its own.
      const bool full = !newline && width >= columns && end == text.size() && end > begin;
      if (newline || full) rows.push_back({end, end});
      return rows;
    }
    begin = end;
  }
}

std::optional<std::vector<TextCluster>> TextClusters(std::string_view text) {
  bool dropped = false;
  std::vector<TextCluster> clusters = TakenClusters(text, dropped);
  if (dropped) return std::nullopt;
  return clusters;
}

TextAreaText::TextAreaText(int columns, std::size_t max_length, std::vector<TextCluster> text)
    : columns_(columns), max_length_(max_length), text_(std::move(text)) {
  if (columns < 2) throw std::invalid_argument("a text area is at least 2 columns wide");
  if (text_.size() > max_length_) text_.resize(max_length_);
  cursor_ = text_.size();
  Rewrap();
}

std::string TextAreaText::Text() const {
  std::string text;
  for (const TextCluster& cluster : text_) text += cluster.text;
  return text;
}

std::size_t TextAreaText::CursorRow() const {
  // The last row that starts at or before the cursor: a cursor at a row's end that is also the
  // next row's start stands on the next row.
  std::size_t row = 0;
  while (row + 1 < rows_.size() && rows_[row + 1].begin <= cursor_) ++row;
  return row;
}

int TextAreaText::ColumnOf(std::size_t row, std::size_t index) const {
  int column = 0;
  for (std::size_t i = rows_[row].begin; i < index; ++i) column += text_[i].width;
  return column;
}

int TextAreaText::CursorColumn() const {
  // Before a space or a newline that stands past a full row, the cursor keeps to the last column.
  return std::min(ColumnOf(CursorRow(), cursor_), columns_ - 1);
}

std::size_t TextAreaText::RowLast(std::size_t row) const {
  const WrappedRow& wrapped = rows_[row];
  if (row + 1 == rows_.size()) return wrapped.end;
  // Before the newline or the space the row breaks at. A word broken at the row's end has no
  // place after its last character but the next row's start: its last character, then.
  return wrapped.end - 1;
}

std::string TextAreaText::RowText(std::size_t row) const {
  std::string shown;
  int width = 0;
  for (std::size_t i = rows_[row].begin; i < rows_[row].end; ++i) {
    const TextCluster& cluster = text_[i];
    if (IsNewline(cluster) || width + cluster.width > columns_) break;
    shown += cluster.text;
    width += cluster.width;
  }
  shown.append(std::size_t(columns_ - width), ' ');
  return shown;
}

void TextAreaText::PlaceCursor(std::size_t row, int column) {
  row = std::min(row, rows_.size() - 1);
  const std::size_t last = RowLast(row);
  std::size_t index = rows_[row].begin;
  int at = 0;
  while (index < last && at + text_[index].width <= column) {
    at += text_[index].width;
    ++index;
  }
  cursor_ = index;
}

void TextAreaText::Clear() {
  text_.clear();
  cursor_ = 0;
  Rewrap();
}

TextAreaText::Effect TextAreaText::Insert(const TextCluster& cluster) {
  if (text_.size() >= max_length_) return Effect::kRefused;
  text_.insert(text_.begin() + long(cursor_), cluster);
  ++cursor_;
  Rewrap();
  return Effect::kTaken;
}

TextAreaText::Effect TextAreaText::Vertical(bool down) {
  const std::size_t row = CursorRow();
  if (!down && row == 0) return Effect::kOffTop;
  if (down && row + 1 == rows_.size()) return Effect::kOffBottom;
  if (!goal_column_) goal_column_ = ColumnOf(row, cursor_);
  PlaceCursor(down ? row + 1 : row - 1, *goal_column_);
  return Effect::kTaken;
}

TextAreaText::Effect TextAreaText::Type(std::string_view cluster) {
  goal_column_.reset();
  const std::optional<TextCluster> taken = ShowableCluster(cluster);
  if (!taken) return Effect::kRefused;
  return Insert(*taken);
}

TextAreaText::Effect TextAreaText::HandleKey(const Key& key) {
  if (const std::optional<NamedKey> name = key.name(); name == NamedKey::Up) {
    return Vertical(false);
  } else if (name == NamedKey::Down) {
    return Vertical(true);
  }
  goal_column_.reset();
  if (const std::optional<std::string_view> pasted = key.pasted()) {
    bool dropped = false;
    std::vector<TextCluster> taken = TakenClusters(*pasted, dropped);
    const std::size_t room = max_length_ - text_.size();
    if (taken.size() > room) taken.resize(room);
    if (taken.empty()) return Effect::kNoMeaning;
    text_.insert(text_.begin() + long(cursor_), taken.begin(), taken.end());
    cursor_ += taken.size();
    Rewrap();
    return Effect::kTaken;
  }
  const std::optional<NamedKey> name = key.name();
  if (!name) {
    const std::optional<char32_t> c = key.character();
    if (!c) {
      // A cluster of several code points: a flag, an emoji with its skin tone, e and an accent.
      const std::optional<std::string_view> cluster = key.cluster();
      return cluster ? Type(*cluster) : Effect::kNoMeaning;
    }
    if (*c == kCtrlE) {
      if (text_.empty()) return Effect::kNoMeaning;
      Clear();
      return Effect::kTaken;
    }
    if (IsControlCharacter(*c)) return Effect::kNoMeaning;
    return Type(Utf8(*c));
  }
  const std::size_t row = CursorRow();
  switch (*name) {
    case NamedKey::Enter:
      return Insert({"\n", 0});
    case NamedKey::Backspace:
      if (cursor_ == 0) return Effect::kNoMeaning;
      text_.erase(text_.begin() + long(--cursor_));
      Rewrap();
      return Effect::kTaken;
    case NamedKey::Del:
      if (cursor_ == text_.size()) return Effect::kNoMeaning;
      text_.erase(text_.begin() + long(cursor_));
      Rewrap();
      return Effect::kTaken;
    case NamedKey::Left:
      if (cursor_ == 0) return Effect::kNoMeaning;
      --cursor_;
      return Effect::kTaken;
    case NamedKey::Right:
      if (cursor_ == text_.size()) return Effect::kNoMeaning;
      ++cursor_;
      return Effect::kTaken;
    case NamedKey::Home:
      if (cursor_ == rows_[row].begin) return Effect::kNoMeaning;
      cursor_ = rows_[row].begin;
      return Effect::kTaken;
    case NamedKey::End:
      if (cursor_ == RowLast(row)) return Effect::kNoMeaning;
      cursor_ = RowLast(row);
      return Effect::kTaken;
    case NamedKey::CtrlE:
      if (text_.empty()) return Effect::kNoMeaning;
      Clear();
      return Effect::kTaken;
    default:
      return Effect::kNoMeaning;
  }
}

}  // namespace maskfield
