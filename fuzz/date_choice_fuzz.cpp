// Fuzzes the date field's editing and the row of several choices with random keys: layouts of
// the date's parts in any order with separators of any width, dates near the ends of the
// calendar, the calendar opened and moved about, and rows of choices in rooms of any width.
// After every key: the date field's text is as wide as its layout, the cursor is on a digit
// position or just after the last, a date it returns is real and written back the same way, the
// calendar's rows are each 20 columns and hold its selected day where PlaceOf says; the row of
// choices shows exactly the room's columns of valid UTF-8, its cursor inside them, and its
// chosen ones in the order of the choices.
//
// Input: a layout byte, a date (year, month, day bytes), the choices (a count and piece bytes),
// a room width, then keys: each a byte, 0-127 a character, 128 and above one of kNamedKeys.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/key.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/date_format.hpp>
#include <maskfield/field/internal/date_editor.hpp>
#include <maskfield/field/multi_choice_row.hpp>
#include "harness.hpp"

namespace maskfield::fuzz {
namespace {

const std::vector<std::string> kLayouts = {"dd.mm.yyyy", "mm/dd/yyyy",     "yyyy-mm-dd",
                                           "yyyymmdd",   "yyyy年mm月dd日", "[dd|mm|yyyy]"};
const std::vector<std::string> kChoicePieces = {"Red", "Green", "Blue", "李", "é", "😀",
                                                "a",   "Ω",     "名前", " ",  "x"};
const std::vector<Key> kNamedKeys = {
    NamedKey::Left,  NamedKey::Right,    NamedKey::Up,
    NamedKey::Down,  NamedKey::PgUp,     NamedKey::PgDn,
    NamedKey::Home,  NamedKey::End,      NamedKey::Enter,
    NamedKey::Esc,   NamedKey::Del,      NamedKey::Backspace,
    NamedKey::CtrlE, Key::Scan(kF4Scan), Key::Scan(key::scan::kAltDown),
    Key("+"),        Key("-"),           Key(" ")};

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckDate(const DateEditor& editor) {
  const std::string shown = editor.Shown();
  Check(TextColumns(shown) == editor.format().width());
  Check(editor.cursor() <= editor.positions());
  Check(editor.CursorColumn() >= 0 && editor.CursorColumn() <= editor.format().width());
  if (const auto date = editor.date()) {
    Check(IsRealDate(*date));
    Check(editor.format().Write(*date) == shown);
  }
  if (const auto& calendar = editor.calendar()) {
    Check(IsRealDate(calendar->selected()));
    const auto rows = calendar->Rows();
    for (const std::string& row : rows) Check(row.size() == std::size_t(MonthCalendar::kWidth));
    const auto place = calendar->PlaceOf(calendar->selected().day);
    const int day = calendar->selected().day;
    const std::string& row = rows.at(std::size_t(place.row));
    Check(row[std::size_t(place.column) + 1] == char('0' + day % 10));
  }
}

void CheckRow(const MultiChoiceRow& row, int room) {
  const MultiChoiceRow::Shown shown = row.ShownIn(room);
  Check(TextColumns(shown.text) == std::max(room, 1));
  Check(shown.cursor >= 0 && shown.cursor < std::max(room, 1));
  std::size_t at = 0;
  for (const std::string& chosen : row.Chosen()) {
    while (at < row.choices().size() && row.choices()[at] != chosen) ++at;
    Check(at < row.choices().size() && row.is_chosen(at));
  }
}

}  // namespace
}  // namespace maskfield::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace maskfield;
  using namespace maskfield::fuzz;
  FuzzInput input(data, size);
  const DateFormat format(kLayouts[input.Byte() % kLayouts.size()]);
  // Years near both ends of the calendar as well as ordinary ones.
  const int year_pick = input.Byte();
  const int year = year_pick < 32    ? 1 + year_pick
                   : year_pick > 223 ? 9999 - (255 - year_pick)
                                     : 1900 + year_pick;
  const Date date{year, 1 + input.Byte() % 12, 1 + input.Byte() % 31};
  std::optional<Date> preset;
  if (IsRealDate(date)) preset = date;
  DateEditor editor(format, preset, {2027, 1, 2});

  std::vector<std::string> choices;
  const int count = 1 + input.Byte() % 6;
  for (int i = 0; i < count; ++i) {
    std::string choice = kChoicePieces[input.Byte() % kChoicePieces.size()];
    choice += std::to_string(i);  // never empty, never twice
    choices.push_back(choice);
  }
  MultiChoiceRow row(choices, {choices.front()});
  const int room = input.Byte() % 64;

  CheckDate(editor);
  CheckRow(row, room);
  while (!input.empty()) {
    const std::uint8_t byte = input.Byte();
    const Key key = byte >= 128 ? kNamedKeys[(byte - 128) % kNamedKeys.size()]
                                : Key::Character(char32_t(byte < 32 ? U'0' + byte % 10 : byte));
    editor.HandleKey(key);
    row.HandleKey(key);
    CheckDate(editor);
    CheckRow(row, room);
  }
  return 0;
}
