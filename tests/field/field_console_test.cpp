// The field objects drawn through DrawField by a loop of the caller's own show the very screens
// that VARLOSTR and VARLONUM show for the same keys: at every wait for a key, at the end, and in
// the bells. The scripts cover the views' delicate parts: insert and its bell, the hidden cursor
// of message masks and masks without data positions, fields that run past column 80 and fields
// that end in column 80 of the last row.
#include <maskfield/field/field_console.hpp>

#include <stdexcept>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/errors.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/mask_check.hpp>
#include <maskfield/field/number_format.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>
#include <maskfield/field/varlonum.hpp>
#include <maskfield/field/varlostr.hpp>
#include "support/recording_backend.hpp"

namespace maskfield {
namespace {

using testing::RecordingBackend;

enum class Kind { String, Number };

struct Script {
  const char* name;
  Kind kind;
  std::string mask, value;
  std::vector<std::string> keys;
  ExitKeyFlags flags{.enter = 1};
  int row = 11, column = 21;
  std::int16_t case_mode = 0;
};
void PrintTo(const Script& s, std::ostream* os) {
  *os << s.name;
}

struct Screens {
  std::vector<ScreenModel> waits;  // what the user saw before each key
  ScreenModel end;
  int bells = 0;
  std::string text;
};

// A screen in the program's colours, filled with "." so that a stray character shows, and the
// cursor hidden as an edit in insert mode leaves it, a block, so that a shape set or kept shows.
void Prepare(Console& console) {
  console.SetColours(15, 1);
  console.ClearScreen();
  for (int row = 1; row <= kRows; ++row) {
    console.PlaceCursor(row, 1);
    console.WriteText(std::string(kColumns, '.'));
  }
  console.PlaceCursor(1, 1, 0, 0, 15);
}

Screens ThroughTheEditor(const Script& s) {
  RecordingBackend backend;
  Console console(backend);
  Prepare(console);
  for (const std::string& k : s.keys) backend.Push(k);
  console.PlaceCursor(s.row, s.column);
  std::string value = s.value;
  std::int16_t code = 0;
  const ExitKeyFlags& f = s.flags;
  Screens screens;
  screens.text = s.kind == Kind::String ? VARLOSTR(console, value, s.mask, s.case_mode, code, f.up,
                                                   f.pg_up, f.down, f.pg_dn, f.enter, f.tab, f.esc)
                                        : VARLONUM(console, value, s.mask, code, f.up, f.pg_up,
                                                   f.down, f.pg_dn, f.enter, f.tab, f.esc);
  for (const auto& wait : backend.snapshots()) screens.waits.push_back(wait.screen);
  screens.end = console.screen();
  screens.bells = backend.bells();
  return screens;
}

// An event loop of the caller's: the keys come from the script, the field is drawn where the
// caller wants it, the bell rung when the field asks.
Screens ThroughTheObjects(const Script& s) {
  HeadlessBackend backend;
  Console console(backend);
  Prepare(console);
  const StringFieldOptions options{.letter_case = LetterCase(s.case_mode), .ascii_only = true};
  std::unique_ptr<Field> field;
  if (s.kind == Kind::String) {
    field = std::make_unique<StringField>(s.mask, s.value, options, FieldOptions{},
                                          EnabledKeys(s.flags));
  } else {
    field = std::make_unique<NumericField>(s.mask, s.value, NumericFieldOptions{}, FieldOptions{},
                                           EnabledKeys(s.flags));
  }
  Screens screens;
  for (const std::string& k : s.keys) {
    DrawField(console, s.row, s.column, field->View());
    screens.waits.push_back(console.screen());
    console.PlaceCursor(std::nullopt, std::nullopt, 0);
    const KeyOutcome outcome = field->HandleKey(*Key::FromText(k));
    if (outcome.bell) ++screens.bells;
    if (outcome.effect == KeyEffect::Ended) break;
  }
  DrawField(console, s.row, s.column, field->View());
  screens.end = console.screen();
  screens.text = field->Text();
  return screens;
}

class SameScreens : public ::testing::TestWithParam<Script> {};

TEST_P(SameScreens, ThroughTheEditorAndThroughTheObjects) {
  const Script& s = GetParam();
  const Screens editor = ThroughTheEditor(s);
  // The editors take a mask without a data position as it comes; the objects refuse it.
  const auto fault = s.kind == Kind::String ? StringMaskFault(s.mask) : NumericMaskFault(s.mask);
  if (fault) {
    EXPECT_THROW(ThroughTheObjects(s), std::invalid_argument);
    return;
  }
  const Screens objects = ThroughTheObjects(s);
  ASSERT_EQ(editor.waits.size(), objects.waits.size());
  for (std::size_t i = 0; i < editor.waits.size(); ++i) {
    EXPECT_TRUE(editor.waits[i] == objects.waits[i]) << "at the wait for key " << i + 1;
  }
  EXPECT_TRUE(editor.end == objects.end) << "at the end";
  EXPECT_EQ(editor.bells, objects.bells);
  // The objects return the number in its canonical form.
  const std::size_t point = s.mask.find('.');
  const int decimals = point == std::string::npos ? 0 : int(s.mask.size() - point - 1);
  EXPECT_EQ(s.kind == Kind::Number ? CanonicalNumber(editor.text, decimals) : editor.text,
            objects.text);
}

const std::string kPhone = "(999) 999-9999";
const std::string L = key::Left, R = key::Right;

const Script kScripts[] = {
    {"PhoneTyped", Kind::String, kPhone, "5550142233", {"4", "1", "5", "x", "5", key::Enter}},
    {"InsertDelBackspaceAndTheBell",
     Kind::String,
     kPhone,
     "5550142233",
     {key::Ins, R, "9", key::End, "7", key::Ins, L, key::Del, key::Backspace, key::Home,
      key::Enter}},
    {"EscRestoresCtrlEClears",
     Kind::String,
     kPhone,
     "5550142233",
     {"1", key::Esc, key::CtrlE, "2", key::Up, key::Enter},
     {.up = 1, .enter = 0, .esc = 0}},
    {"UpperCaseYesNo", Kind::String, "Y/N:*", "", {"y", "x", key::Tab}, {.tab = 1}, 11, 21, 1},
    {"MessageMask",
     Kind::String,
     " Press ENTER key to Continue ~",
     "",
     {key::Ins, "x", key::Enter}},
    {"NoDataPosition", Kind::String, " Note: ", "AB", {key::Ins, "a", key::Esc}, {.esc = 1}},
    {"PastColumn80",
     Kind::String,
     "##########",
     "ABCDEFGHIJ",
     {key::Ins, R, "x", key::End, "Z", key::Home, key::Enter},
     {.enter = 1},
     24,
     75,
     1},
    {"EndsInColumn80OfTheLastRow",
     Kind::String,
     kPhone,
     "5550142233",
     {key::End, "9", key::Enter},
     {.enter = 1},
     25,
     67},
    {"AmountTyped", Kind::Number, "99999.99", "123.4500", {"4", "9", "9", "5", "x", key::Enter}},
    {"NegativeDelCtrlEEsc",
     Kind::Number,
     "99999.99",
     "",
     {"-", "5", key::Del, "3", key::CtrlE, "7", key::Esc, key::Tab},
     {.tab = 1}},
    {"DigitLimits", Kind::Number, "19", "", {"2", "1", "5", "3", key::PgDn}, {.pg_dn = 1}},
    {"NumberPastColumn80",
     Kind::Number,
     "9999999999",
     "12",
     {"3", "4", key::Del, key::Enter},
     {.enter = 1},
     25,
     75},
    {"EmptyNumericMask", Kind::Number, "", "5", {"1", key::Enter}},
};
INSTANTIATE_TEST_SUITE_P(Scripts, SameScreens, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// Both loops draw through DrawField, so the comparison above cannot see a cursor drawn wrongly
// by both: these pin what the editors have always shown while the cursor is hidden.
TEST(HiddenCursor, MessageMaskSetsTheLineShapeAndNoDataPositionLeavesTheShape) {
  Script message = kScripts[4], literals = kScripts[5];
  const Screens shown_message = ThroughTheEditor(message);
  for (const ScreenModel& wait : shown_message.waits) {
    EXPECT_EQ(wait.cursor, (Cursor{11, 50, false, 7, 7}));
  }
  const Screens shown_literals = ThroughTheEditor(literals);
  for (const ScreenModel& wait : shown_literals.waits) {
    EXPECT_EQ(wait.cursor, (Cursor{11, 21, false, 0, 15}));  // as Prepare left it
  }
  // After the edit the cursor is hidden just after the field, its shape as it was.
  EXPECT_EQ(shown_literals.end.cursor, (Cursor{11, 28, false, 0, 15}));
}

// The editors work on the caller's variable itself: at every wait for a key it holds the field
// as shown.
class WatchingBackend : public HeadlessBackend {
 public:
  explicit WatchingBackend(const std::string& watched) : watched_(watched) {}
  std::string WaitKey(const ScreenModel& screen) override {
    seen.push_back(watched_);
    return HeadlessBackend::WaitKey(screen);
  }
  std::vector<std::string> seen;

 private:
  const std::string& watched_;
};

TEST(CallersVariable, HoldsTheFieldAsShownAtEveryWait) {
  std::string value = "5550142233";
  WatchingBackend backend(value);
  backend.Push({"4", key::Del, key::Enter});
  Console console(backend);
  std::int16_t code = 0;
  const std::int16_t on = 1, off = 0;
  VARLOSTR(console, value, "(999) 999-9999", off, code, off, off, off, off, on, off, off);
  EXPECT_EQ(backend.seen,
            (std::vector<std::string>{"(555) 014-2233", "(4  )    -    ", "(4  )    -    "}));

  std::string number = "123.4500";
  WatchingBackend numbers(number);
  numbers.Push({"7", "8", key::Enter});
  Console numeric_console(numbers);
  VARLONUM(numeric_console, number, "99999.99", code, off, off, off, off, on, off, off);
  EXPECT_EQ(numbers.seen, (std::vector<std::string>{"  123.45", "     .07", "     .78"}));
  EXPECT_EQ(number, ".78");
}

// Over 32,767 characters a mask or a value is outside what the editors take; the numeric editor
// would wrap its 16-bit place counts from 32,768 characters on.
TEST(OverLongTexts, BothEditorsRefuseThemWithAFatalError) {
  HeadlessBackend backend;
  Console console(backend);
  const std::int16_t on = 1, off = 0;
  std::int16_t code = 0;
  const auto string_editor = [&](std::string value, const std::string& mask) {
    backend.Push(key::Enter);
    console.PlaceCursor(1, 1);
    return VARLOSTR(console, value, mask, off, code, off, off, off, off, on, off, off);
  };
  const auto numeric_editor = [&](std::string value, const std::string& mask) {
    backend.Push(key::Enter);
    console.PlaceCursor(1, 1);
    return VARLONUM(console, value, mask, code, off, off, off, off, on, off, off);
  };
  for (std::size_t length : {32768u, 40000u, 65535u}) {
    SCOPED_TRACE(length);
    EXPECT_THROW(numeric_editor("", std::string(length, '9')), FatalError);
    EXPECT_THROW(string_editor("", std::string(length, '#')), FatalError);
    EXPECT_THROW(numeric_editor(std::string(length, '1'), "99"), FatalError);
    EXPECT_THROW(string_editor(std::string(length, 'a'), "##"), FatalError);
    backend.DiscardPendingKeys();
  }
  try {
    numeric_editor("", std::string(40000, '9') + ".99");
    FAIL() << "no error";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.place(), "VARLONUM");
    EXPECT_NE(error.message().find("40003"), std::string::npos) << error.message();
  }
  // The longest text is taken.
  EXPECT_EQ(numeric_editor("42", std::string(32767, '9')), "42");
  EXPECT_EQ(string_editor("ab", std::string(32767, '#')), "ab");
}

}  // namespace
}  // namespace maskfield
