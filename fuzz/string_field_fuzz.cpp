// Fuzzes the string field object in any script: random masks (literals of any script among the
// placeholders), presets and options, on a console of a random size, fed keys of three kinds:
// Key values (named keys and any code point), bytes typed at a terminal as its key decoder turns
// them into key texts (valid and invalid UTF-8, combining marks, wide characters, emoji
// sequences, controls), and raw key texts. After every key, drawn as the edit loop draws it:
// every text is valid UTF-8, the view lays its characters into the mask (a literal where the mask
// has one, a wide character over two adjacent data positions), the returned text is the view's
// data, and the screen's cells show what the view says, in its colours, with its cursor.
//
// Input: console rows, columns, field row, column, mask length, the mask's pieces (one byte
// each, see kMaskPieces), options, exit keys, preset length, the preset's pieces (kTextPieces),
// then the keys, each a kind byte and what that kind reads (see RunKeys).

#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/key.hpp>
#include <maskfield/console/screen_model.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/field_console.hpp>
#include <maskfield/field/internal/symbols.hpp>
#include <maskfield/field/string_field.hpp>
#include <maskfield/terminal/internal/key_decoder.hpp>
#include "harness.hpp"

namespace maskfield::fuzz {
namespace {

// What a mask is made of. The last two are faults the constructor must refuse.
const std::vector<std::string> kMaskPieces = {
    "#", "#", "#",  "@", "@", "9",  "0",    "5", "*",  "|", "~",  // placeholders
    " ", "-", ".",  "/", "(", ")",  ":",                          // ASCII literals
    "é", "€", "г.", "Ω", "ł", "円", "名前", "😀", "🇺🇦", "ש", "\x01", "\xff"};
constexpr std::size_t kFaultyMaskPieces = 2;

// What presets and typed text are made of: characters of several scripts and widths, clusters
// of several code points, what would join its neighbours (a lone joiner, half a flag, a skin
// tone, a Hangul jamo) and what must never reach a cell.
// clang-format off
const std::vector<std::string> kTextPieces = {
    "a", "Z", "7", " ",
    "é", "e\u0301",                                   // composed and decomposed
    "Ł", "ß", "Ω", "ж", "李", "龍",
    "ｱ", "Ａ",                                         // halfwidth and fullwidth
    "😀", "\U0001F468\u200D\U0001F469\u200D\U0001F467", "\U0001F1FA\U0001F1E6",
    "\u0301", "\u202E",                               // a lone combining mark, an override
    "\u200D", "\U0001F1FA", "\U0001F3FD", "\u1100", "\u1161",  // they would join neighbours
    "ש", "٣",
    "\x7f", "\t", "\xc2\x85",                          // DEL, a tab, a C1 control
    "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80",            // cut off, overlong, a surrogate
};
// clang-format on

// Characters for empty positions; the last, a wide one, the constructor must refuse.
const std::vector<std::string> kBlanks = {"", "_", "·", "．"};

// Whether the piece would make a preset one that the constructor must refuse.
bool FaultyText(std::string_view text) {
  return ShowableTextFault(text).has_value();
}

struct MaskColumn {
  bool data = false;
  std::string literal;  // a literal's text, on its first column
  bool continuation = false;
};

// The mask by columns: one per placeholder, a literal's width each.
std::vector<MaskColumn> MaskColumns(std::string_view mask) {
  std::vector<MaskColumn> columns;
  while (!mask.empty()) {
    Grapheme grapheme = FirstGrapheme(mask);
    if (grapheme.length == 0) grapheme.length = 1;  // not UTF-8: a mask the field refuses
    const std::string_view cluster = mask.substr(0, grapheme.length);
    if (cluster.size() == 1 &&
        std::string_view("~@#*|0123456789").find(cluster[0]) != std::string_view::npos) {
      columns.push_back({.data = true});
    } else {
      columns.push_back({.literal = std::string(cluster)});
      if (grapheme.width == 2) columns.push_back({.continuation = true});
    }
    mask.remove_prefix(grapheme.length);
  }
  return columns;
}

struct ViewCell {
  std::string text;  // "" for the second column of a wide character
  int width = 1;
};

std::vector<ViewCell> Cells(std::string_view text) {
  std::vector<ViewCell> cells;
  while (!text.empty()) {
    const Grapheme grapheme = FirstGrapheme(text);
    if (grapheme.length == 0) break;
    cells.push_back({std::string(text.substr(0, grapheme.length)), grapheme.width});
    if (grapheme.width == 2) cells.push_back({"", 0});
    text.remove_prefix(grapheme.length);
  }
  return cells;
}

bool ValidUtf8(std::string_view text) {
  while (!text.empty()) {
    char32_t c;
    const std::size_t length = Utf8CharacterLength(text, c);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

// The data characters joined, without the blank ones at either end: by characters, as a space
// that carries a combining mark is no blank.
std::string TrimmedData(const std::vector<std::string>& data) {
  std::size_t first = 0, last = data.size();
  while (first < last && data[first] == " ") ++first;
  while (last > first && data[last - 1] == " ") --last;
  std::string text;
  for (std::size_t i = first; i < last; ++i) text += data[i];
  return text;
}

class Run {
 public:
  Run(FuzzInput& input, Console& console, int row, int column, std::string mask, std::string preset)
      : input_(input),
        console_(console),
        row_(row),
        column_(column),
        mask_(std::move(mask)),
        preset_(std::move(preset)),
        columns_(MaskColumns(mask_)) {}

  std::string Context() const {
    return "console " + std::to_string(console_.rows()) + "x" + std::to_string(console_.columns()) +
           " field at " + std::to_string(row_) + "," + std::to_string(column_) + " mask \"" +
           Printable(mask_) + "\" preset \"" + Printable(preset_) + "\"\nview \"" +
           Printable(view_.text) + "\" cursor " + std::to_string(view_.cursor.offset) +
           " last key \"" + Printable(last_key_) + "\"";
  }

  // Builds the report only when the invariant is broken: the checks run after every key.
  void Expect(bool holds, std::string_view what) const {
    if (!holds) Require(false, what, Context());
  }

  void Check(const StringField& field) {
    field.ViewInto(view_);
    const std::string shown = field.Shown(), text = field.Text();
    Expect(ValidUtf8(shown) && ValidUtf8(text), "a text that is not valid UTF-8");
    Expect(!ShowableTextFault(view_.text), "a view that a screen cannot show");
    CheckFit(shown, text);
    CheckScreen();
  }

  // Feeds the keys; returns when the input runs out.
  void RunKeys(StringField& field) {
    KeyDecoder decoder;
    long now = 0;
    Check(field);
    while (!input_.empty()) {
      const std::uint8_t kind = input_.Byte();
      if (kind < 64) {  // a named key
        Hand(field, Key(static_cast<NamedKey>(kind % 15)));
      } else if (kind < 80) {  // a code point, any scalar value or not
        char32_t c = input_.Byte();
        c = c << 8 | input_.Byte();
        c = (c << 8 | input_.Byte()) % 0x110000;
        std::optional<Key> key;
        try {
          key = Key::Character(c);
        } catch (const std::invalid_argument&) {
          Expect(c >= 0xD800 && c <= 0xDFFF, "Key::Character refused a scalar value");
          continue;
        }
        Hand(field, *key);
      } else if (kind < 176) {  // typed at a terminal: pieces decoded as the backend does
        std::string bytes;
        for (int n = 1 + kind % 4; n > 0; --n) {
          bytes += kTextPieces[input_.Byte() % kTextPieces.size()];
        }
        decoder.Feed(bytes, Time(now += 100));  // apart, so that no Esc waits for more
        decoder.Expire(Time(now += 100));
        while (decoder.HasKey()) HandText(field, decoder.TakeKey());
      } else if (kind < 224) {  // a printable ASCII key as its text
        HandText(field, std::string(1, char(32 + kind % 95)));
      } else {  // a raw key text, anything at all
        HandText(field, input_.Bytes(1 + kind % 4));
      }
      if (field.ended()) {
        Expect(view_.ended && !console_.screen().cursor.visible,
               "an ended field with its cursor shown");
        if (kind & 1) {
          field.Resume();
        } else {
          field.Reenter();
        }
        Draw(field, true);
      }
    }
  }

 private:
  static KeyDecoder::TimePoint Time(long ms) {
    return KeyDecoder::TimePoint{} + std::chrono::milliseconds(ms);
  }

  void Hand(StringField& field, const Key& key) {
    last_key_ = key.KeyText();
    Drawn(field, field.HandleKey(key));
  }
  void HandText(StringField& field, const std::string& text) {
    last_key_ = text;
    const std::optional<Key> key = Key::FromText(text);
    Drawn(field, key ? field.HandleKey(*key) : KeyOutcome{});
  }
  // Draws as the edit loop does: everything after a change, else only the cursor.
  void Drawn(StringField& field, const KeyOutcome& outcome) {
    Draw(field, outcome.changed || outcome.effect == KeyEffect::Ended);
  }
  void Draw(StringField& field, bool all) {
    field.ViewInto(view_);
    if (all) {
      DrawField(console_, row_, column_, view_);
    } else {
      PlaceFieldCursor(console_, row_, column_, view_);
    }
    Check(field);
  }

  // The view as wide as the mask, its literals where the mask has them, a wide character over
  // two data positions, and the text the view's data.
  void CheckFit(const std::string& shown, const std::string& text) {
    const std::vector<ViewCell> cells = Cells(view_.text);
    Expect(cells.size() == columns_.size(), "a view not as wide as the mask");
    const std::vector<ViewCell> shown_cells = Cells(shown);
    Expect(shown_cells.size() == columns_.size(), "shown text not as wide as the mask");
    std::vector<std::string> data;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const MaskColumn& mask = columns_[i];
      if (mask.continuation) {
        Expect(cells[i].width == 0, "a wide literal's second column taken");
      } else if (!mask.data) {
        Expect(cells[i].text == mask.literal && shown_cells[i].text == mask.literal,
               "a literal lost");
      } else if (cells[i].width == 2) {
        Expect(i + 1 < columns_.size() && columns_[i + 1].data,
               "a wide character over a position that is not data");
      } else if (cells[i].width == 0) {
        Expect(i > 0 && columns_[i - 1].data, "a wide character's half on a literal");
      }
      if (mask.data && shown_cells[i].width != 0) data.push_back(shown_cells[i].text);
    }
    if (text != TrimmedData(data))
      Expect(false, "the text \"" + Printable(text) + "\" is not the shown data");
  }

  // The cells of the field as the view says, cut at the screen's last column; the cursor there.
  void CheckScreen() {
    const ScreenModel& screen = console_.screen();
    const int room = screen.columns() + 1 - column_;
    const std::vector<ViewCell> cells = Cells(view_.text);
    const Colours colours = view_.colours;
    for (int i = 0; i < int(cells.size()) && i < room; ++i) {
      const Cell& cell = screen.at(row_, column_ + i);
      std::string expected = cells[i].text;
      if (cells[i].width == 2 && i + 1 == room) expected = " ";  // cut in half at the edge
      const bool shows = cells[i].width == 0 ? cell.width() == 0 : screen.Text(cell) == expected;
      if (!shows) {
        Expect(false, "cell " + std::to_string(column_ + i) + " shows \"" + screen.Text(cell) +
                          "\", not the view's \"" + expected + "\"");
      }
      const Colour back = colours.back.is_default() ? colours.back : Colour(colours.back.pc(0) % 8);
      if (cell.fore != colours.fore || cell.back != back ||
          cell.attributes.blink != colours.attributes.blink) {
        Expect(false, "cell " + std::to_string(column_ + i) + " not in the view's colours");
      }
    }
    // Nothing beyond the field: no wrap, no scroll.
    for (int r = 1; r <= screen.rows(); ++r) {
      for (int c = 1; c <= screen.columns(); ++c) {
        if (r == row_ && c >= column_ && c < column_ + int(cells.size())) continue;
        const Cell& cell = screen.at(r, c);
        Expect(cell.code == ' ' && cell.text.empty() && cell.back == 0,
               "a cell outside the field changed");
      }
    }
    const Cursor& cursor = screen.cursor;
    if (view_.ended) return;
    const int at = column_ + view_.cursor.offset;
    const bool after_field = std::size_t(std::max(0, view_.cursor.offset)) == columns_.size();
    if (at > screen.columns() && after_field &&
        column_ + int(columns_.size()) - 1 <= screen.columns()) {
      // Just after a field that ends on the last column: the cursor stands on that column.
      Expect(!view_.cursor.visible || (cursor.row == row_ && cursor.column == screen.columns()),
             "cursor after the field not on the last column");
      return;
    }
    if (at > screen.columns()) {
      Expect(!cursor.visible, "cursor shown off the screen");
      return;
    }
    Expect(cursor.row == row_ && cursor.column == at && cursor.visible == view_.cursor.visible,
           "cursor not where the view says");
    // On a data position, or just after the field's last column, where the text-box model puts
    // it once the last position is typed into.
    const std::size_t offset = std::size_t(std::max(0, view_.cursor.offset));
    Expect(view_.cursor.offset >= 0 && offset <= columns_.size() &&
               (offset == columns_.size() || columns_[offset].data || !view_.cursor.visible),
           "cursor off the field's data positions");
    Expect(!view_.cursor.visible || screen.at(cursor.row, cursor.column).width() != 0,
           "cursor on the second half of a wide character");
  }

  FuzzInput& input_;
  Console& console_;
  const int row_, column_;
  const std::string mask_, preset_;
  const std::vector<MaskColumn> columns_;
  FieldView view_;
  std::string last_key_;
};

void RunOne(FuzzInput& input) {
  const int rows = kMinimumRows + input.Byte() % 39;
  const int columns = kMinimumColumns + input.Byte() % 139;
  const int row = 1 + input.Byte() % rows;
  const int column = 1 + input.Byte() % columns;

  std::string mask;
  bool faulty = true;  // until a data position comes
  bool fault_piece = false;
  for (int n = 1 + input.Byte() % 48; n > 0; --n) {
    const std::size_t piece = input.Byte() % kMaskPieces.size();
    mask += kMaskPieces[piece];
    if (piece < 11) faulty = false;
    if (piece >= kMaskPieces.size() - kFaultyMaskPieces) fault_piece = true;
  }
  faulty = faulty || fault_piece;

  const std::uint8_t choice = input.Byte();
  FieldOptions options;
  StringFieldOptions kind;
  kind.letter_case = static_cast<LetterCase>(choice % 3);
  kind.first_key_clears = (choice >> 2 & 1) != 0;
  kind.ascii_only = (choice >> 3 & 1) != 0;
  options.bell_on_refusal = (choice >> 4 & 1) != 0;
  const std::string& blank = kBlanks[(choice >> 5) % kBlanks.size()];
  if (!blank.empty()) {
    char32_t c;
    Utf8CharacterLength(blank, c);
    kind.blank = c;
    faulty = faulty || blank == kBlanks.back();
  }
  const std::uint8_t exits = input.Byte();
  ExitKeys exit_keys;
  for (int i = 0; i < 7; ++i) {
    if (exits >> i & 1) exit_keys.insert(static_cast<ExitKey>(i + 1));
  }
  // Both editing models: the text-box one also refuses a preset that does not fit the mask.
  kind.editing = (exits >> 7 & 1) != 0 ? Editing::Classic : Editing::TextBox;

  std::string preset;
  for (int n = input.Byte() % 24; n > 0; --n) {
    preset += kTextPieces[input.Byte() % kTextPieces.size()];
  }
  faulty = faulty || FaultyText(preset);

  CheckingBackend backend({});
  Console console(backend, rows, columns);
  Run run(input, console, row, column, mask, preset);
  std::optional<StringField> field;
  try {
    field.emplace(mask, preset, kind, options, exit_keys);
  } catch (const std::invalid_argument& error) {
    Require(faulty || kind.editing == Editing::TextBox,
            std::string("a sound field refused: ") + error.what(), run.Context());
    return;
  } catch (const std::exception& error) {
    Require(false, std::string("exception: ") + error.what(), run.Context());
  }
  Require(!faulty, "a faulty mask or preset taken", run.Context());
  try {
    DrawField(console, row, column, field->View());
    run.RunKeys(*field);
  } catch (const std::exception& error) {
    Require(false, std::string("exception: ") + error.what(), run.Context());
  }
}

}  // namespace
}  // namespace maskfield::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  maskfield::fuzz::FuzzInput input(data, size);
  maskfield::fuzz::RunOne(input);
  return 0;
}
