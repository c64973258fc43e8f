/*
 * Drives VARLOSTR with scripted keys and checks the value it leaves, the text it returns, its exit
 * code and the screen. Edit in the fixture queues the keys, places the cursor and makes the call,
 * while the recording backend keeps a snapshot for each wait, so that within one edit snapshot i
 * shows the screen before key i is taken. A table covers single edits ended by Enter; the tests
 * after it cover colours, cursor shape, exit keys, masks that take no input and fields at the edge
 * of the screen. The field colours are shared globals, which is why the fixture sets them anew for
 * each test.
 */
#include <maskfield/field/varlostr.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <maskfield/console/keys.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_colours.hpp>
#include "support/recording_backend.hpp"
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RecordingBackend;
using testing::RowText;
using testing::ScreenText;

// Rows and columns count from 1. A phone field of 14 cells at column 21 leaves 20 dots to its left
// and 46 to its right, the numbers the row comparisons below use.
constexpr int kRow = 11;
constexpr int kCol = 21;
const std::string kPhone = "(999) 999-9999";
const std::string kPhonePreset = "5550142233";

// The seven exit-key flags in argument order.
// The editors' flags with only Enter enabled unless a test says otherwise.
struct Flags : ExitKeyFlags {
  // Having a constructor keeps Flags from being an aggregate, so the `{}` that Edit takes as its
  // default runs this one and leaves Enter enabled.
  constexpr Flags() : ExitKeyFlags{.enter = 1} {}
  constexpr explicit Flags(const ExitKeyFlags& flags) : ExitKeyFlags(flags) {}
};

struct Outcome {
  std::string result;
  std::string value;
  // -1 is none of the codes 1 to 7 that the tests expect of an edit.
  std::int16_t exit_code = -1;
};

// A screen in the program's colours, filled with "." so that anything the editor draws outside
// its field shows, and the field's colours at their program values.
class VarlostrTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so a test may change FieldFore and FieldBack
  // without putting them back.
  VarlostrTest() : console_(keys_) {
    FieldFore = 1;
    FieldBack = 15;
    // The screen's colours are the field's the other way round, 15 on 1 against 1 on 15, so a
    // field in edit and a field that is finished can be told apart.
    console_.SetColours(15, 1);
    console_.ClearScreen();
    for (int row = 1; row <= kRows; ++row) {
      // Each row is addressed by itself, so the fill does not depend on where the cursor goes
      // after the last column.
      console_.PlaceCursor(row, 1);
      console_.WriteText(std::string(kColumns, '.'));
    }
  }

  // Runs one edit and gathers all it hands back. The keys have to end with one that f enables as
  // an exit key, because nothing else ends the edit. The preset comes by value: the editor changes
  // this copy into the formatted text, and the caller's string stays as it was for the next edit.
  Outcome Edit(std::string value, const std::string& mask, std::vector<std::string> keys,
               std::int16_t case_mode = 0, Flags f = {}, int row = kRow, int col = kCol) {
    for (const std::string& k : keys) keys_.Push(k);
    console_.PlaceCursor(row, col);
    Outcome out;
    out.exit_code = 99;  // the editor must overwrite whatever the caller left there
    // The flags go in the order of the exit codes, from up for 1 to esc for 7; two of them swapped
    // would still compile, as they are of one type.
    out.result = VARLOSTR(console_, value, mask, case_mode, out.exit_code, f.up, f.pg_up, f.down,
                          f.pg_dn, f.enter, f.tab, f.esc);
    out.value = value;
    return out;
  }

  const std::vector<testing::WaitSnapshot>& Waits() const { return keys_.snapshots(); }

  // Declared before console_, which is built on it: members are constructed in this order and
  // destroyed in reverse, so the backend outlives the console.
  RecordingBackend keys_;
  Console console_;
};

// Every cell of a field in the colours `fore` on `back` as they are set (a cell keeps the
// background modulo 8: 15 is stored as 7).
void ExpectFieldColours(const ScreenModel& screen, int row, int col, int length, int fore,
                        int back) {
  // Stops at the last column, since a field may run past it and those cells do not exist.
  for (int c = col; c < col + length && c <= kColumns; ++c) {
    // A foreground from 16 up is a colour of 0 to 15 with blinking added, so 25 is compared as 9.
    EXPECT_EQ(screen.at(row, c).fore.pc(-1), fore % 16) << "column " << c;
    EXPECT_EQ(screen.at(row, c).back.pc(-1), back % 8) << "column " << c;
  }
}

// One edit ended by Enter: what the field shows and where the cursor waits for the Enter.
struct EditCase {
  const char* name;
  std::string mask;
  std::string preset;
  std::vector<std::string> keys;  // Enter is appended
  std::string formatted;
  std::string result;
  // Counts from 1 over the whole mask, literals included, and is turned into a screen column by
  // adding kCol - 1.
  int cursor;  // EditPos while waiting for the Enter
  // Whether insert mode is on at the end, which decides the cursor shape expected.
  bool insert = false;
  int bells = 0;
  std::int16_t case_mode = 0;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

// Short names to keep the table readable. They must be initialised before kEditCases, which copies
// them.
const std::string R = key::Right, L = key::Left, Ins = key::Ins, Del = key::Del,
                  BS = key::Backspace;

// In (999) 999-9999 the digits stand on positions 2 to 4, 7 to 9 and 11 to 14, so three times
// Right goes from 2 over 3 and 4 to 7. With insert on, a 9 typed on position 2 turns 5550142233
// into 9555014223. On position 14, the end of the mask, the inserted 9 is dropped with a bell; in
// 999. a literal follows the last digit, and there the 9 replaces the 3 in silence.
const std::vector<EditCase> kEditCases = {
    // The first accepted key clears the field; any other first key uses that chance up.
    {"FirstKeyClears", kPhone, kPhonePreset, {"1"}, "(1  )    -    ", "1", 3},
    {"RightThenType", kPhone, kPhonePreset, {R, "1"}, "(515) 014-2233", "5150142233", 4},
    {"RejectedFirstKey", kPhone, kPhonePreset, {"a", "1"}, "(155) 014-2233", "1550142233", 3},
    {"MeaninglessFirstKeys",
     kPhone,
     kPhonePreset,
     {key::Extended(59), "\x01", key::Up, key::Tab, "1"},
     "(155) 014-2233",
     "1550142233",
     3},
    {"InsAsFirstKey", kPhone, kPhonePreset, {Ins, Ins, "1"}, "(155) 014-2233", "1550142233", 3},
    {"RejectedFirstKeyOnDate", " 19/39/99 ", "122226", {"2", "0"}, " 02/22/26 ", "022226", 3},
    // Cursor movement over literals, and its stops at both ends.
    {"RightSkipsLiterals", kPhone, kPhonePreset, {R, R, R}, "(555) 014-2233", "5550142233", 7},
    {"LeftSkipsLiterals", kPhone, kPhonePreset, {R, R, R, L}, "(555) 014-2233", "5550142233", 4},
    {"RightStopsAtEnd", kPhone, kPhonePreset, {key::End, R}, "(555) 014-2233", "5550142233", 14},
    {"LeftStopsAtStart", kPhone, kPhonePreset, {L}, "(555) 014-2233", "5550142233", 2},
    {"Home", kPhone, kPhonePreset, {key::End, key::Home}, "(555) 014-2233", "5550142233", 2},
    {"LeftAtFirstColumn", "9999", "1234", {L}, "1234", "1234", 1},
    // Overtype at the last position stays there.
    {"EndThenType", kPhone, kPhonePreset, {key::End, "7"}, "(555) 014-2237", "5550142237", 14},
    {"EndTypeTwice",
     kPhone,
     kPhonePreset,
     {key::End, "7", "8"},
     "(555) 014-2238",
     "5550142238",
     14},
    // Del closes the gap across literals; Backspace blanks the character under the cursor.
    {"DelAcrossLiterals", kPhone, kPhonePreset, {R, R, R, Del}, "(555) 142-233 ", "555142233", 7},
    {"DelAtLast", kPhone, kPhonePreset, {key::End, Del}, "(555) 014-223 ", "555014223", 14},
    {"BackspaceAcrossLiterals",
     kPhone,
     kPhonePreset,
     {R, R, R, BS},
     "(555)  14-2233",
     "555 142233",
     4},
    {"BackspaceTwice", kPhone, kPhonePreset, {R, R, R, BS, BS}, "(55 )  14-2233", "55  142233", 3},
    {"BackspaceOnFirstDataPosition", kPhone, kPhonePreset, {BS}, "( 55) 014-2233", "550142233", 2},
    {"BackspaceAtColumnOne", "9999", "1234", {BS}, "1234", "1234", 1},
    {"Char127RejectedByDigit",
     kPhone,
     kPhonePreset,
     {R, R, R, "\x7f"},
     "(555) 014-2233",
     "5550142233",
     7},
    {"Char127IsBackspaceOnHash", "####", "ABCD", {R, "\x7f"}, "A CD", "A CD", 1},
    // Insert shifts right across literals; the last digit falls off.
    {"InsertShifts", kPhone, kPhonePreset, {Ins, "9"}, "(955) 501-4223", "9555014223", 3, true},
    {"InsertAtLastRings",
     kPhone,
     kPhonePreset,
     {Ins, key::End, "9"},
     "(555) 014-2233",
     "5550142233",
     14,
     true,
     1},
    {"InsertBeforeTrailingLiteral", "999.", "123", {Ins, key::End, "9"}, "129.", "129", 3, true},
    {"InsertAfterLeadingBlanks", "########", "  AB", {Ins, R, R, "X"}, "XAB     ", "XAB", 4, true},
    {"InsertAfterText", "########", "AB", {Ins, R, R, R, "X"}, "AB X    ", "AB X", 5, true},
    {"InsertMovesLeftAcrossLiteral", "##-##", "  AB", {Ins, R, R, "X"}, "XA-B ", "XAB", 5, true},
    {"InsThenOvertype",
     kPhone,
     kPhonePreset,
     {R, Ins, Ins, "1"},
     "(515) 014-2233",
     "5150142233",
     4},
    // Ctrl-E clears, Esc (not an exit key here) restores the value as first shown.
    {"CtrlE", kPhone, kPhonePreset, {R, key::CtrlE}, "(   )    -    ", "", 2},
    {"EscRestores",
     kPhone,
     kPhonePreset,
     {R, "1", "2", Del, key::Esc},
     "(555) 014-2233",
     "5550142233",
     2},
    {"CtrlEThenEsc",
     kPhone,
     kPhonePreset,
     {key::CtrlE, key::Esc},
     "(555) 014-2233",
     "5550142233",
     2},
    // Case mode converts typed letters only, never the preset.
    {"YesNoUpperCase", "**", "", {"y"}, "Y ", "Y", 2, false, 0, 1},
    {"YesNoAsTyped", "**", "", {"y"}, "y ", "y", 2},
    {"LowerCase", "@@", "", {"Q"}, "q ", "q", 2, false, 0, 2},
    {"YesNoRejectsOthers", "**", "", {"x", "1", "N"}, "N ", "N", 2, false, 0, 1},
    {"BackspaceIgnoredOnYesNo", "**", "YN", {key::End, BS}, "YN", "YN", 2},
    {"PresetKeepsItsCase",
     std::string(20, '@'),
     "morgan t sample",
     {R, "x"},
     "mXrgan t sample     ",
     "mXrgan t sample",
     3,
     false,
     0,
     1},
    // A preset longer than the data positions loses its surplus.
    {"LongPreset",
     " 999-9999  seven digit phone",
     kPhonePreset,
     {},
     " 555-0142  seven digit phone",
     "5550142",
     2},
    {"PresetLongerThanMask", "999", "12345", {}, "123", "123", 1},
};

// Takes the parameter from WithParamInterface and not from TestWithParam, which would bring in a
// second ::testing::Test beside the one of VarlostrTest.
class VarlostrEdits : public VarlostrTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(VarlostrEdits, FieldResultAndCursor) {
  const EditCase& c = GetParam();
  std::vector<std::string> keys = c.keys;
  // Gives each case the same end, so the exit code is 5 throughout and the last snapshot is the
  // one taken before this key.
  keys.push_back(key::Enter);
  const Outcome out = Edit(c.preset, c.mask, keys, c.case_mode);

  EXPECT_EQ(out.value, c.formatted);
  EXPECT_EQ(out.result, c.result);
  EXPECT_EQ(out.exit_code, 5);
  EXPECT_EQ(keys_.bells(), c.bells);
  // An edit that ended too early would leave keys in the queue.
  EXPECT_EQ(keys_.pending(), 0u);

  // What the user saw while the editor waited for the Enter.
  ASSERT_EQ(Waits().size(), keys.size());
  // The console itself is of no use here: by now the finished field has been redrawn in the
  // screen's colours and its cursor hidden.
  const ScreenModel& seen = Waits().back().screen;
  const int length = static_cast<int>(c.mask.size());
  EXPECT_EQ(RowText(seen, kRow, kCol, kCol + length - 1), c.formatted);
  ExpectFieldColours(seen, kRow, kCol, length, 1, 15);
  // The last two numbers are the first and last line of the cursor shape: 7 to 7 is a line, 0 to
  // 15 a block for insert mode. Position 3 gives column 21 + 3 - 1 = 23.
  const Cursor expected_cursor{kRow, kCol + c.cursor - 1, true, c.insert ? 0 : 7,
                               c.insert ? 15 : 7};
  EXPECT_EQ(seen.cursor, expected_cursor);
}

INSTANTIATE_TEST_SUITE_P(Keys, VarlostrEdits, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VarlostrTest, StartShowsTheFormattedPresetWithALineCursorOnTheFirstDataPosition) {
  Edit(kPhonePreset, kPhone, {key::Enter});
  ASSERT_EQ(Waits().size(), 1u);
  const ScreenModel& seen = Waits()[0].screen;
  EXPECT_EQ(RowText(seen, kRow), std::string(20, '.') + "(555) 014-2233" + std::string(46, '.'));
  // The mask opens with a literal in column 21, so the first position that takes a digit is one
  // further on.
  EXPECT_EQ(seen.cursor, (Cursor{kRow, kCol + 1, true, 7, 7}));
  ExpectFieldColours(seen, kRow, kCol, 14, 1, 15);
}

TEST_F(VarlostrTest, FieldIsDrawnInTheSharedFieldColours) {
  FieldFore = 14;
  FieldBack = 4;
  Edit(kPhonePreset, kPhone, {"1", key::Enter});
  // Two keys give two waits, so this covers the first drawing as well as the one after a typed
  // digit.
  for (const auto& wait : Waits()) ExpectFieldColours(wait.screen, kRow, kCol, 14, 14, 4);
}

TEST_F(VarlostrTest, AFieldForegroundFrom16BlinksInItsColour) {
  // 25 is 16 + 9: colour 9, blinking.
  FieldFore = 25;
  Edit(kPhonePreset, kPhone, {"1", key::Enter});
  for (const auto& wait : Waits()) {
    ExpectFieldColours(wait.screen, kRow, kCol, 14, 9, 15);
    EXPECT_TRUE(wait.screen.at(kRow, kCol).attributes.blink);
  }
}

TEST_F(VarlostrTest, EndRedrawsTheFieldInScreenColoursWithTheCursorHiddenAfterIt) {
  // Insert mode is on at the end on purpose, so the cursor was last a visible block before it had
  // to be hidden.
  const Outcome out = Edit(kPhonePreset, kPhone, {key::Ins, "1", key::Enter});
  EXPECT_EQ(out.value, "(155) 501-4223");
  EXPECT_EQ(RowText(console_, kRow), std::string(20, '.') + out.value + std::string(46, '.'))
      << ScreenText(console_);
  ExpectFieldColours(console_.screen(), kRow, kCol, 14, 15, 1);
  const Cursor& cursor = console_.screen().cursor;
  EXPECT_EQ(cursor.row, kRow);
  // Column 35, the first one after the 14 cells of the field.
  EXPECT_EQ(cursor.column, kCol + 14);
  EXPECT_FALSE(cursor.visible);
  // The console's current colours must come back too, or whatever is written next would appear in
  // those of the field.
  EXPECT_EQ(console_.fore(), 15);
  EXPECT_EQ(console_.back(), 1);
  EXPECT_EQ(RowText(console_, kRow - 1), std::string(80, '.'));
  EXPECT_EQ(RowText(console_, kRow + 1), std::string(80, '.'));
}

TEST_F(VarlostrTest, InsTogglesTheCursorBetweenLineAndBlock) {
  Edit(kPhonePreset, kPhone, {key::Ins, R, key::Ins, key::Enter});
  // Four keys, four waits. Each shows what the keys before it did, so the first is still the plain
  // line cursor and the effect of Enter is not among them.
  ASSERT_EQ(Waits().size(), 4u);
  const std::vector<Cursor> expected = {{kRow, kCol + 1, true, 7, 7},
                                        {kRow, kCol + 1, true, 0, 15},
                                        {kRow, kCol + 2, true, 0, 15},
                                        {kRow, kCol + 2, true, 7, 7}};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Waits()[i].screen.cursor, expected[i]) << i;
}

TEST_F(VarlostrTest, EscEndsTheEditOnlyWhenEnabledAndAlwaysRestores) {
  Flags esc_on;
  esc_on.esc = 1;
  Outcome out = Edit(kPhonePreset, kPhone, {R, "1", key::Esc}, 0, esc_on);
  EXPECT_EQ(out.exit_code, 7);
  // The typed 1 is gone although Esc also ends the edit: the value is restored before it is handed
  // back.
  EXPECT_EQ(out.value, "(555) 014-2233");
  EXPECT_EQ(out.result, "5550142233");

  Flags esc_off;
  esc_off.esc = 2;  // only exactly 1 enables
  // Esc also puts the cursor back on position 2, so Right and 9 change the second digit of the
  // restored 555 to give 595. Had Esc been ignored, the 1 would still be there.
  out = Edit(kPhonePreset, kPhone, {R, "1", key::Esc, R, "9", key::Enter}, 0, esc_off);
  EXPECT_EQ(out.exit_code, 5);
  EXPECT_EQ(out.value, "(595) 014-2233");
}

TEST_F(VarlostrTest, EachExitKeyEndsTheEditWithItsCodeOnlyWhenItsFlagIsOne) {
  struct ExitCase {
    std::string key;
    // A pointer to the member, so that one loop can set a different flag in each round. The flags
    // belong to the base class, and a pointer to a base member converts to one of Flags.
    std::int16_t Flags::*flag;
    std::int16_t code;
  };
  // Esc is not in the list because it restores the value, while these keys must keep what was
  // typed.
  const std::vector<ExitCase> cases = {
      {key::Up, &Flags::up, 1},      {key::PgUp, &Flags::pg_up, 2},  {key::Down, &Flags::down, 3},
      {key::PgDn, &Flags::pg_dn, 4}, {key::Enter, &Flags::enter, 5}, {key::Tab, &Flags::tab, 6},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.code);
    Flags only;
    // Must come before the next line: in the round for Enter that line switches the same flag on
    // again.
    only.enter = 0;
    only.*c.flag = 1;
    // The exit key leaves the field and the cursor as they are.
    Outcome out = Edit(kPhonePreset, kPhone, {R, "1", c.key}, 0, only);
    EXPECT_EQ(out.exit_code, c.code);
    EXPECT_EQ(out.value, "(515) 014-2233");
    EXPECT_EQ(out.result, "5150142233");

    // Disabled, the key changes nothing: Tab ends this edit instead.
    Flags disabled;
    disabled.enter = 0;
    disabled.tab = 1;
    // Any value but 1 disables a key, hence the 2. In the round for Tab this undoes the line
    // above, so Enter has to be enabled as the way out instead.
    disabled.*c.flag = c.code == 6 ? 0 : 2;
    if (c.code == 6) disabled.enter = 1;
    const std::string other_exit = c.code == 6 ? key::Enter : key::Tab;
    // The 2 typed after the disabled key must land right beside the 1: 555 becomes 515 and then
    // 512. A key that moved the cursor or ended the edit would give another value.
    out = Edit(kPhonePreset, kPhone, {R, "1", c.key, "2", other_exit}, 0, disabled);
    EXPECT_EQ(out.exit_code, c.code == 6 ? 5 : 6);
    EXPECT_EQ(out.value, "(512) 014-2233");
  }
}

TEST_F(VarlostrTest, MessageMaskTakesNoKeyAndNeverShowsTheCursor) {
  const Outcome out = Edit(
      "", "MESSAGE~", {"a", "#", " ", BS, "\x7f", Del, key::Ins, "b", L, key::Home, key::Enter});
  // The ~ holds a place in the mask but is shown and handed back as a blank, which makes the 8
  // cells end in one.
  EXPECT_EQ(out.value, "MESSAGE ");
  EXPECT_EQ(out.result, "");
  EXPECT_EQ(out.exit_code, 5);
  for (const auto& wait : Waits()) {
    EXPECT_FALSE(wait.screen.cursor.visible);
    EXPECT_EQ(RowText(wait.screen, kRow, kCol, kCol + 7), "MESSAGE ");
  }
  // A key that has no place to go is ignored in silence, without the bell of a full field in
  // insert mode.
  EXPECT_EQ(keys_.bells(), 0);
}

TEST_F(VarlostrTest, PromptWithMessagePositionOnlyWaitsForAnExitKey) {
  const std::string prompt = " Press ENTER key to Continue ~";
  const Outcome out = Edit("", prompt, {"x", key::End, key::Enter}, 1);
  // The prompt comes back with its last character, the ~, replaced by a blank and the rest
  // untouched.
  EXPECT_EQ(out.value, prompt.substr(0, prompt.size() - 1) + " ");
  for (const auto& wait : Waits()) EXPECT_FALSE(wait.screen.cursor.visible);
}

// A mask without a data position: shown as it is, the cursor hidden, every key but the enabled
// exit keys ignored, "" returned.
TEST_F(VarlostrTest, MaskWithoutDataPositionWaitsForAnExitKey) {
  for (const std::string mask : {"", "(--)", " Note: "}) {
    SCOPED_TRACE("mask \"" + mask + "\"");
    Flags f;
    // Enter is switched off so that it can stand among the ignored keys; Tab, the last one, is the
    // only way out.
    f.enter = 0;
    f.tab = 1;
    const Outcome out = Edit("AB", mask,
                             {"a", "1", BS, "\x7f", key::CtrlE, key::Esc, key::Enter, L, R,
                              key::Home, key::End, key::Ins, "x", Del, key::Up, key::Tab},
                             0, f);
    EXPECT_EQ(out.exit_code, 6);
    // Neither the preset AB nor any of the keys leaves a trace: with no position to hold them the
    // value is the mask itself.
    EXPECT_EQ(out.value, mask);
    EXPECT_EQ(out.result, "");
    for (const auto& wait : keys_.snapshots()) EXPECT_FALSE(wait.screen.cursor.visible);
    EXPECT_EQ(RowText(console_, kRow, kCol, kCol + static_cast<int>(mask.size()) - 1), mask);
    EXPECT_EQ(RowText(console_, kRow + 1), std::string(80, '.'));
  }
  Flags esc;
  esc.esc = 1;
  EXPECT_EQ(Edit("", "", {key::Esc}, 0, esc).exit_code, 7);
}

// A field that runs past column 80 is drawn up to column 80 only: nothing wraps or scrolls, and
// the cursor hides while it stands on a position that is not on the screen.
TEST_F(VarlostrTest, FieldPastTheRowIsClippedAtColumn80) {
  constexpr int kLastRow = 24;  // a wrap here would scroll the screen
  // Positions 1 to 6 fall on columns 75 to 80 and positions 7 to 10 would be 81 to 84. Case mode 1
  // turns the typed x into X.
  const Outcome out = Edit("ABCDEFGHIJ", "##########",
                           {R, "x", key::End, "Z", key::Home, key::Enter}, 1, {}, kLastRow, 75);
  // Clipping concerns the drawing alone: the Z typed on position 10, off the screen, is in the
  // value.
  EXPECT_EQ(out.value, "AXCDEFGHIZ");
  EXPECT_EQ(out.result, "AXCDEFGHIZ");
  EXPECT_EQ(out.exit_code, 5);

  ASSERT_EQ(Waits().size(), 6u);
  const auto cursor = [&](std::size_t i) { return Waits()[i].screen.cursor; };
  EXPECT_EQ(cursor(0), (Cursor{kLastRow, 75, true, 7, 7}));
  EXPECT_EQ(cursor(1), (Cursor{kLastRow, 76, true, 7, 7}));
  EXPECT_FALSE(cursor(3).visible);  // on position 10, column 84
  EXPECT_EQ(cursor(5), (Cursor{kLastRow, 75, true, 7, 7}));
  // The snapshot after the Z: the visible part must not have scrolled sideways to follow the
  // cursor.
  EXPECT_EQ(RowText(Waits()[4].screen, kLastRow, 75, 80), "AXCDEF");

  EXPECT_EQ(RowText(console_, kLastRow), std::string(74, '.') + "AXCDEF") << ScreenText(console_);
  for (int row = 1; row <= kRows; ++row) {
    if (row == kLastRow) continue;
    EXPECT_EQ(RowText(console_, row), std::string(80, '.')) << row;
  }
  EXPECT_FALSE(console_.screen().cursor.visible);
}

TEST_F(VarlostrTest, FieldEndingInColumn80OnTheLastRowDoesNotScroll) {
  // 14 cells from column 67 end exactly in column 80, so the typed 9 goes into the bottom right
  // corner, the cell where writing makes many terminals scroll.
  const Outcome out = Edit(kPhonePreset, kPhone, {key::End, "9", key::Enter}, 0, {}, kRows, 67);
  EXPECT_EQ(out.value, "(555) 014-2239");
  EXPECT_EQ(Waits().back().screen.cursor, (Cursor{kRows, 80, true, 7, 7}));
  // After a scroll the field would have left this row.
  EXPECT_EQ(RowText(console_, kRows), std::string(66, '.') + out.value);
  EXPECT_EQ(RowText(console_, 1), std::string(80, '.'));
  EXPECT_EQ(RowText(console_, 24), std::string(80, '.'));
}

}  // namespace
}  // namespace maskfield
