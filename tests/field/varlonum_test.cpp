/*
 * Runs scripted edits of a numeric field through VARLONUM and checks what the user sees, what
 * comes back and what the caller's value is left holding. A test queues its keys in a recording
 * backend, the edit runs on a console over that backend, and the snapshots taken at the waits for
 * a key are compared with the expected texts. The parameterised typing suites share one test body
 * and differ in their tables of mask, preset and keys. The later tests cover exit flags, ignored
 * keys, colours, the cursor and fields that run past the right edge.
 */
#include <maskfield/field/varlonum.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/exit_keys.hpp>
#include <maskfield/field/field_colours.hpp>
#include "support/recording_backend.hpp"
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RecordingBackend;

constexpr int kRow = 11;
constexpr int kCol = 20;

// The editors' flags with only Enter enabled unless a test says otherwise.
struct Flags : ExitKeyFlags {
  constexpr Flags() : ExitKeyFlags{.enter = 1} {}
  // Lets a test set all seven flags at once from the plain aggregate, without the Enter default
  // above.
  constexpr explicit Flags(const ExitKeyFlags& flags) : ExitKeyFlags(flags) {}
};

// One key per character of an ordinary entry; an extended key stays one key.
std::vector<std::string> Keys(const std::vector<std::string>& entries) {
  // The entry "789" becomes the three keys "7", "8" and "9", while an extended key, itself a
  // string, must not be split or its parts would arrive as separate keys.
  std::vector<std::string> keys;
  for (const std::string& entry : entries) {
    if (key::IsExtended(entry)) {
      keys.push_back(entry);
    } else {
      for (char c : entry) keys.emplace_back(1, c);
    }
  }
  return keys;
}

// The returned text and the value argument are kept apart because they can differ: under "9999999"
// the preset "12.5" returns "12" but leaves the value as "     12", padded to the width of the
// mask. The exit code starts at -1, which no exit key produces, so a code that was not written
// shows up.
struct Outcome {
  std::string result;
  std::string value;
  std::int16_t exit_code = -1;
  std::vector<std::string> shown;  // the field as the user saw it at each wait for a key
};

class VarlonumTest : public ::testing::Test {
 protected:
  // Runs one whole edit at the given place. The keys must include one that ends the edit, since
  // nothing here adds an Enter.
  Outcome Edit(const std::string& mask, const std::string& preset,
               const std::vector<std::string>& keys, const Flags& flags = {}, int row = kRow,
               int column = kCol) {
    // The whole script is queued before the call, because VARLONUM returns only when the edit has
    // ended.
    for (const std::string& k : Keys(keys)) backend_.Push(k);
    console_.PlaceCursor(row, column);
    Outcome out;
    out.value = preset;
    out.result = VARLONUM(console_, out.value, mask, out.exit_code, flags.up, flags.pg_up,
                          flags.down, flags.pg_dn, flags.enter, flags.tab, flags.esc);
    // Only the part of the field up to the last column can be read back. From column 76 an
    // eight-character mask gives min(8, 80 + 1 - 76) = 5 columns.
    const int width = std::min(int(mask.size()), kColumns + 1 - column);
    // The loop takes every snapshot the backend holds, without marking where this edit began; each
    // test here makes a single edit through the fixture.
    for (const auto& snapshot : backend_.snapshots()) {
      out.shown.push_back(testing::RowText(snapshot.screen, row, column, column + width - 1));
    }
    // Keys left over mean that an earlier key ended the edit, so the later steps of the script
    // were never tried.
    EXPECT_EQ(backend_.pending(), 0u) << "the edit ended before the script did";
    return out;
  }

  // The backend is declared before the console, which is built on it: members are constructed in
  // this order and destroyed in reverse.
  RecordingBackend backend_;
  Console console_{backend_};
};

TEST(CountPlacesTest, CountsAroundTheFirstPoint) {
  struct Case {
    std::string text;
    std::int16_t before, after;
  };
  // Everything behind the first point counts, a second point included: "9.9.9" gives 1 place
  // before it and 3 characters after it. Without a point the whole text counts as before, and the
  // empty text gives 0 and 0.
  const Case cases[] = {{"99999.99", 5, 2}, {"9999999", 7, 0}, {".99", 0, 2},  {"999.", 3, 0},
                        {".", 0, 0},        {"", 0, 0},        {"9.9.9", 1, 3}};
  for (const Case& c : cases) {
    // Starting from -1 proves that an expected 0 was really written.
    std::int16_t before = -1, after = -1;
    CountPlaces(c.text, before, after);
    EXPECT_EQ(before, c.before) << '"' << c.text << '"';
    EXPECT_EQ(after, c.after) << '"' << c.text << '"';
  }
}

// A preset, a mask and keys typed before the final Enter: what the field showed at every wait
// (at entry, then after each key), what came back and what the value argument was left holding.
struct TypingCase {
  std::string name;
  std::string mask;
  std::string preset;
  // An entry may hold several ordinary characters, which Edit splits into single keys. The final
  // Enter is left out, as the test adds it.
  std::vector<std::string> keys;
  // Holds one text more than there are keys, because the first is the formatted preset before any
  // key. An empty key list therefore still needs one entry.
  std::vector<std::string> shown;
  std::string result;
  std::string value;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// TypingCase. It makes a failing case print its preset and mask instead of raw bytes.
void PrintTo(const TypingCase& c, std::ostream* os) {
  *os << c.name << " (\"" << c.preset << "\" under \"" << c.mask << "\")";
}

class TypingTest : public VarlonumTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, ShowsEachStepAndReturnsTheNumber) {
  const TypingCase& c = GetParam();
  std::vector<std::string> keys = c.keys;
  // The Enter is read at the last wait, so it adds no text to the shown list: the last expected
  // text is what stood in the field when Enter arrived.
  keys.push_back(key::Enter);
  const Outcome out = Edit(c.mask, c.preset, keys);
  EXPECT_EQ(out.shown, c.shown);
  EXPECT_EQ(out.result, c.result);
  EXPECT_EQ(out.value, c.value);
  // 5 is the exit code of Enter, the one exit key that the default flags enable.
  EXPECT_EQ(out.exit_code, 5);
}

// Gives each case its table name in the test output. GoogleTest needs these names to be unique
// within a suite and free of spaces and punctuation.
std::string CaseName(const ::testing::TestParamInfo<TypingCase>& info) {
  return info.param.name;
}

// Presets ended at once with Enter.
INSTANTIATE_TEST_SUITE_P(
    Alignment, TypingTest,
    ::testing::Values(
        TypingCase{"NoPointKeepsLastPlaces",
                   "9999999",
                   "123456789",
                   {},
                   {"3456789"},
                   "3456789",
                   "3456789"},
        TypingCase{"TwoDecimals", "99999.99", "123.4500", {}, {"  123.45"}, "123.45", "123.45"},
        TypingCase{
            "DecimalsPaddedWithZeros", "99999.999", "44.00", {}, {"   44.000"}, "44.000", "44.000"},
        TypingCase{"DecimalsCut", "99999.99", "1.2345", {}, {"    1.23"}, "1.23", "1.23"},
        TypingCase{"PresetLongerThanMask", "99.99", "12.345", {}, {" 2.34"}, "2.34", "2.34"},
        TypingCase{"NoPointDropsDecimals", "9999999", "12.5", {}, {"     12"}, "12", "     12"},
        TypingCase{"Sign", "99999.99", "-12.5", {}, {"  -12.50"}, "-12.50", "-12.50"},
        TypingCase{"IntegerCut", "99999.99", "1234567", {}, {"34567.00"}, "34567.00", "34567.00"},
        TypingCase{"LeadingZeroKept", "99.99", "0.5", {}, {" 0.50"}, "0.50", "0.50"},
        TypingCase{"NoIntegerPlaces", ".99", "5", {}, {".00"}, ".00", ".00"},
        TypingCase{"WholeNumber", "99999.99", "44", {}, {"   44.00"}, "44.00", "44.00"},
        TypingCase{"EmptyWithPoint", "99999.99", "", {}, {"     .00"}, ".00", ".00"},
        TypingCase{"EmptyWithoutPoint", "9999999", "", {}, {"       "}, "", "       "},
        TypingCase{"PointLast", "999.", "12", {}, {" 12."}, "12.", "12."}),
    CaseName);

// Digits enter at the right and push the number left past the point, so "789" under "99999.99"
// shows .07, .78 and 7.89. A digit as the very first key starts a new number. Cases that must add
// to the preset therefore begin with another key, such as Right, and a full field then drops the
// new digit. In the last two cases a number of one digit comes back with a zero in front that the
// field did not show: "  .5" returns "0.5" and "  3." returns "03.".
INSTANTIATE_TEST_SUITE_P(
    Digits, TypingTest,
    ::testing::Values(
        TypingCase{"FirstDigitReplacesPreset",
                   "99999.99",
                   "123.4500",
                   {"789"},
                   {"  123.45", "     .07", "     .78", "    7.89"},
                   "7.89",
                   "7.89"},
        TypingCase{"FirstDigitReplacesPresetWithoutPoint",
                   "9999999",
                   "123456789",
                   {"5"},
                   {"3456789", "      5"},
                   "5",
                   "      5"},
        TypingCase{"NonDigitFirstKeepsPreset",
                   "99999.99",
                   "123.4500",
                   {"x8"},
                   {"  123.45", "  123.45", " 1234.58"},
                   "1234.58",
                   "1234.58"},
        TypingCase{"ZerosInsideStay",
                   "99999.99",
                   "",
                   {"100"},
                   {"     .00", "     .01", "     .10", "    1.00"},
                   "1.00",
                   "1.00"},
        TypingCase{"FullFieldLosesDigit",
                   "99999.99",
                   "12345.68",
                   {key::Right, "9"},
                   {"12345.68", "12345.68", "12345.68"},
                   "12345.68",
                   "12345.68"},
        TypingCase{"FullFieldWithoutPointLosesDigit",
                   "9999999",
                   "3456789",
                   {key::Right, "1"},
                   {"3456789", "3456789", "3456789"},
                   "3456789",
                   "3456789"},
        TypingCase{"OneDecimalGainsLeadingZero", "99.9", "", {"5"}, {"  .0", "  .5"}, "0.5", "0.5"},
        TypingCase{
            "PointLastGainsLeadingZero", "999.", "12", {"3"}, {" 12.", "  3."}, "03.", "03."}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(Minus, TypingTest,
                         ::testing::Values(TypingCase{"StartsNegativeNumber",
                                                      "99999.99",
                                                      "",
                                                      {"-567"},
                                                      {"     .00", "    -.00", "    -.05",
                                                       "    -.56", "   -5.67"},
                                                      "-5.67",
                                                      "-5.67"},
                                           TypingCase{"AloneReplacesNumber",
                                                      "99999.99",
                                                      "123.45",
                                                      {key::Right, "-"},
                                                      {"  123.45", "  123.45", "    -.00"},
                                                      "-.00",
                                                      "-.00"},
                                           TypingCase{"WithoutPoint",
                                                      "9999999",
                                                      "",
                                                      {"-5"},
                                                      {"       ", "      -", "     -5"},
                                                      "-5",
                                                      "     -5"},
                                           TypingCase{"TakesTheOnlyIntegerPlace",
                                                      "9.99",
                                                      "",
                                                      {"-5"},
                                                      {" .00", "-.00", "-.05"},
                                                      "-.05",
                                                      "-.05"}),
                         CaseName);

// Del drops the last digit and moves the rest right, so 123.45 becomes 12.34. Decimal places that
// run empty are filled with zeros, which is why .05 turns into .00 and a further Del changes
// nothing. Without a point the places go blank instead, and the result is the empty text while the
// value keeps seven blanks. Ctrl-E reaches the same empty state in one key.
INSTANTIATE_TEST_SUITE_P(
    DelAndClear, TypingTest,
    ::testing::Values(
        TypingCase{"DelShiftsRight",
                   "99999.99",
                   "123.45",
                   {key::Del},
                   {"  123.45", "   12.34"},
                   "12.34",
                   "12.34"},
        TypingCase{"DelKeepsDecimalsFilled",
                   "99999.99",
                   ".05",
                   {key::Del, key::Del},
                   {"     .05", "     .00", "     .00"},
                   ".00",
                   ".00"},
        TypingCase{"DelWithoutPointBlanks",
                   "9999999",
                   "5",
                   {key::Del, key::Del},
                   {"      5", "       ", "       "},
                   "",
                   "       "},
        TypingCase{
            "DelOneDecimal", "99.9", "", {"5", key::Del}, {"  .0", "  .5", "  .0"}, "0.0", "0.0"},
        TypingCase{"CtrlEClearsThenDigitsAppend",
                   "99999.99",
                   "123.45",
                   {key::CtrlE, "5"},
                   {"  123.45", "     .00", "     .05"},
                   ".05",
                   ".05"},
        TypingCase{"CtrlEWithoutPointBlanks",
                   "9999999",
                   "3456789",
                   {key::CtrlE},
                   {"3456789", "       "},
                   "",
                   "       "}),
    CaseName);

// CheckPos: the n-th digit taken is checked against the n-th mask character; Del steps it back
// and Esc resets it.
INSTANTIATE_TEST_SUITE_P(
    DigitLimit, TypingTest,
    ::testing::Values(
        TypingCase{"TypingOrder", "19", "", {"2157"}, {"  ", "  ", " 1", "15", "15"}, "15", "15"},
        TypingCase{"PointPositionIsFree",
                   "59.99",
                   "",
                   {"65999"},
                   {"  .00", "  .00", "  .05", "  .59", " 5.99", "59.99"},
                   "59.99",
                   "59.99"},
        TypingCase{"DelStepsBack",
                   "19",
                   "",
                   {"15", key::Del, key::Del, "2"},
                   {"  ", " 1", "15", " 1", "  ", "  "},
                   "",
                   "  "},
        TypingCase{"EscResets",
                   "19",
                   "",
                   {"15", key::Esc, "21"},
                   {"  ", " 1", "15", "  ", "  ", " 1"},
                   "1",
                   " 1"}),
    CaseName);

// Decided where the rules leave the display open: a negative number below 1 keeps its sign
// before the point, and what comes back is the same number.
INSTANTIATE_TEST_SUITE_P(
    NegativeBelowOne, TypingTest,
    ::testing::Values(
        TypingCase{"DelKeepsSignBeforePoint",
                   "99999.99",
                   "",
                   {"-5", key::Del},
                   {"     .00", "    -.00", "    -.05", "    -.00"},
                   "-.00",
                   "-.00"},
        TypingCase{"DigitAfterDel",
                   "99999.99",
                   "",
                   {"-5", key::Del, "3"},
                   {"     .00", "    -.00", "    -.05", "    -.00", "    -.03"},
                   "-.03",
                   "-.03"},
        TypingCase{"DelsDownToSignedZero",
                   "99999.99",
                   "",
                   {"-567", key::Del, key::Del, "8", key::Del, key::Del, key::Del},
                   {"     .00", "    -.00", "    -.05", "    -.56", "   -5.67", "    -.56",
                    "    -.05", "    -.58", "    -.05", "    -.00", "    -.00"},
                   "-.00",
                   "-.00"},
        // No integer place can hold the sign: "-" starts over at a plain zero.
        TypingCase{"NoIntegerPlaces", ".99", ".12", {"-5"}, {".12", ".00", ".05"}, ".05", ".05"},
        // A lone sign keeps its place in front when it gains a zero.
        TypingCase{"PointLast", "999.", "", {"-"}, {"   .", "  -."}, "-0.", "-0."}),
    CaseName);

// Decided for masks with other literals than the point: digits go to the placeholders only, the
// literals stay in place and never become part of the number; a second "." is a literal.
INSTANTIATE_TEST_SUITE_P(
    LiteralMasks, TypingTest,
    ::testing::Values(
        TypingCase{"PromptBeforeDigits",
                   "ACC NO: @99",
                   "12",
                   {"57"},
                   {"ACC NO:  12", "ACC NO:   5", "ACC NO:  57"},
                   "57",
                   "ACC NO:  57"},
        TypingCase{
            "OneDataPosition", "Y/N:*", "", {"34"}, {"Y/N: ", "Y/N:3", "Y/N:3"}, "3", "Y/N:3"},
        TypingCase{"CurrencySign",
                   "$999.99",
                   "12.5",
                   {key::Right, "3"},
                   {"$ 12.50", "$ 12.50", "$125.03"},
                   "125.03",
                   "125.03"},
        TypingCase{"CurrencySignNegative",
                   "$999.99",
                   "",
                   {"-7"},
                   {"$   .00", "$  -.00", "$  -.07"},
                   "-.07",
                   "-.07"},
        TypingCase{"SecondPointIsLiteral",
                   "99.9.9",
                   "1.25",
                   {key::Right, "3"},
                   {" 1.2.5", " 1.2.5", "12.5.3"},
                   "12.53",
                   "12.53"}),
    CaseName);

// Decided for masks without a digit place: the field takes nothing, the exit keys still work and
// the number is the empty text.
INSTANTIATE_TEST_SUITE_P(
    NoDigitPlaces, TypingTest,
    ::testing::Values(TypingCase{"PointOnly",
                                 ".",
                                 "12",
                                 {"5-", key::Del, key::CtrlE},
                                 {".", ".", ".", ".", "."},
                                 "",
                                 ""},
                      TypingCase{"LiteralsOnly",
                                 "ACC:",
                                 "12",
                                 {"5-", key::Del, key::CtrlE},
                                 {"ACC:", "ACC:", "ACC:", "ACC:", "ACC:"},
                                 "",
                                 "ACC:"},
                      TypingCase{
                          "EmptyMask", "", "12", {"5-", key::Del}, {"", "", "", ""}, "", ""}),
    CaseName);

// Each exit key ends the edit with its code when its flag alone is 1; Esc also restores.
TEST_F(VarlonumTest, EachEnabledExitKeyEndsWithItsCode) {
  struct Case {
    std::string key;
    // The flags are members of the base struct; a pointer to a base member converts to one of the
    // derived type, so the table can name them through Flags.
    std::int16_t Flags::*flag;
    std::int16_t code;
    std::string shown, result;
  };
  // The typed 5 has replaced the preset by the time the exit key arrives. Six keys keep the .05,
  // while Esc brings back the preset as it was first shown.
  const Case cases[] = {{key::Up, &Flags::up, 1, "     .05", ".05"},
                        {key::PgUp, &Flags::pg_up, 2, "     .05", ".05"},
                        {key::Down, &Flags::down, 3, "     .05", ".05"},
                        {key::PgDn, &Flags::pg_dn, 4, "     .05", ".05"},
                        {key::Enter, &Flags::enter, 5, "     .05", ".05"},
                        {key::Tab, &Flags::tab, 6, "     .05", ".05"},
                        {key::Esc, &Flags::esc, 7, "  123.45", "123.45"}};
  for (const Case& c : cases) {
    // Each case gets its own backend and console, so no keys, snapshots or screen text carry over
    // from the case before.
    RecordingBackend backend;
    Console console(backend);
    backend.Push({"5", c.key});
    Flags flags;
    // Enter is on by default and must be switched off first. In the Enter case the next line
    // switches it on again, so the order of the two matters.
    flags.enter = 0;
    flags.*c.flag = 1;
    // The preset has surplus zeros, so the Esc case can tell that the value is rewritten as 123.45
    // and not left as it was passed in.
    std::string value = "123.4500";
    std::int16_t exit_code = -1;
    console.PlaceCursor(kRow, kCol);
    const std::string result =
        VARLONUM(console, value, "99999.99", exit_code, flags.up, flags.pg_up, flags.down,
                 flags.pg_dn, flags.enter, flags.tab, flags.esc);
    EXPECT_EQ(exit_code, c.code);
    EXPECT_EQ(result, c.result) << "code " << c.code;
    EXPECT_EQ(value, c.result) << "code " << c.code;
    // The eight characters of the mask fill the columns from kCol to kCol + 7, both included.
    EXPECT_EQ(testing::RowText(console, kRow, kCol, kCol + 7), c.shown) << "code " << c.code;
  }
}

// Keys without a meaning, and exit keys whose flag is 0 or 2, leave the field as it is and use
// up the first key's chance to replace the preset.
class IgnoredKeysTest : public VarlonumTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(IgnoredKeysTest, LeaveTheFieldAlone) {
  const std::int16_t off = GetParam();
  // The first six flags take the value under test. Esc, the last one, stays enabled because it is
  // the key that ends this edit.
  const Flags flags(ExitKeyFlags{off, off, off, off, off, off, 1});
  // The exit keys at the end of the list belong here because their flags are not 1. Each entry
  // must stay a single key, as the count of snapshots below relies on it.
  const std::vector<std::string> ignored = {"\b",
                                            ".",
                                            "+",
                                            " ",
                                            "a",
                                            "\x01",
                                            "\x7f",
                                            key::Left,
                                            key::Right,
                                            key::Home,
                                            key::End,
                                            key::Ins,
                                            key::Extended(59),  // F1
                                            key::Up,
                                            key::PgUp,
                                            key::Down,
                                            key::PgDn,
                                            key::Enter,
                                            key::Tab};
  std::vector<std::string> keys = ignored;
  keys.push_back("6");
  keys.push_back(key::Esc);
  const Outcome out = Edit("99999.99", "123.45", keys, flags);

  // There is one wait for each ignored key, one for the 6 and one for the Esc. The check is an
  // ASSERT because the loop below indexes the list and must not run past its end.
  ASSERT_EQ(out.shown.size(), ignored.size() + 2);
  // The bound is inclusive: index 0 is the field at entry, and index i is the field after the i-th
  // ignored key.
  for (std::size_t i = 0; i <= ignored.size(); ++i) EXPECT_EQ(out.shown[i], "  123.45") << i;
  // The 6 is the first digit typed, yet it joins the preset instead of replacing it, since the
  // ignored keys came first.
  EXPECT_EQ(out.shown.back(), " 1234.56");
  EXPECT_EQ(out.exit_code, 7);
  // The Esc that ended the edit also took back the 6.
  EXPECT_EQ(out.result, "123.45");
}

// The 2 shows that a flag enables its key only when it is exactly 1, not whenever it is nonzero.
INSTANTIATE_TEST_SUITE_P(FlagValues, IgnoredKeysTest, ::testing::Values(0, 2));

// Esc whose flag is not 1 restores the first shown field, and the edit goes on from it.
class EscRestoresTest : public VarlonumTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(EscRestoresTest, AndEditingGoesOn) {
  Flags flags;
  flags.esc = GetParam();
  // The 5 replaces the preset and Esc restores it. The 2 is then added to the restored number,
  // giving 1234.52 and not .02, so Esc does not bring back the first key's power to replace.
  const Outcome out = Edit("99999.99", "123.4500", {"5", key::Esc, "2", key::Enter}, flags);
  EXPECT_EQ(out.shown, (std::vector<std::string>{"  123.45", "     .05", "  123.45", " 1234.52"}));
  EXPECT_EQ(out.result, "1234.52");
  EXPECT_EQ(out.exit_code, 5);
}

INSTANTIATE_TEST_SUITE_P(FlagValues, EscRestoresTest, ::testing::Values(0, 2));

TEST_F(VarlonumTest, FieldColoursAndCursorWhileWaitingThenDoneColours) {
  // The field colours are global variables, so changing them here would otherwise reach tests that
  // run later in the same process.
  const std::int16_t saved_fore = FieldFore, saved_back = FieldBack;
  FieldFore = 4;
  FieldBack = 6;
  // The ten characters start one column early, which puts the brackets right before and right
  // after the eight columns of the field.
  console_.PlaceCursor(kRow, kCol - 1);
  console_.WriteText("<        >");  // the field's neighbours must stay as they are

  const Outcome out = Edit("99999.99", "123.45", {"5", key::Enter});
  // Restored before the first ASSERT, which leaves the test at once when it fails and would skip
  // anything after it.
  FieldFore = saved_fore;
  FieldBack = saved_back;

  ASSERT_EQ(backend_.snapshots().size(), 2u);
  for (const auto& snapshot : backend_.snapshots()) {
    // The cursor waits on the last column of the field, where digits enter, and stays there after
    // the 5 was typed.
    EXPECT_EQ(snapshot.screen.cursor, (Cursor{kRow, kCol + 7, true, 7, 7}));
    for (int column = kCol; column < kCol + 8; ++column) {
      EXPECT_EQ(snapshot.screen.at(kRow, column).fore, 4) << column;
      EXPECT_EQ(snapshot.screen.at(kRow, column).back, 6) << column;
    }
    EXPECT_EQ(testing::RowText(snapshot.screen, kRow, kCol - 1, kCol - 1), "<");
    EXPECT_EQ(testing::RowText(snapshot.screen, kRow, kCol + 8, kCol + 8), ">");
  }

  const ScreenModel& screen = console_.screen();
  EXPECT_EQ(testing::RowText(console_, kRow, kCol - 1, kCol + 8), "<     .05>");
  for (int column = kCol; column < kCol + 8; ++column) {
    // Once the edit has ended the field is redrawn in 15 on 1, whatever field colours were set.
    EXPECT_EQ(screen.at(kRow, column).fore, 15) << column;
    EXPECT_EQ(screen.at(kRow, column).back, 1) << column;
  }
  EXPECT_EQ(screen.at(kRow, kCol - 1).fore, 7);
  EXPECT_EQ(screen.at(kRow, kCol + 8).fore, 7);
  // The console is left with the done colours as its current ones, so text written next would
  // appear in them.
  EXPECT_EQ(console_.fore(), 15);
  EXPECT_EQ(console_.back(), 1);
  EXPECT_FALSE(screen.cursor.visible);
  EXPECT_EQ(screen.cursor.row, kRow);
  EXPECT_EQ(screen.cursor.column, kCol + 8);  // just after the field
}

// Decided for a field that runs past column 80: it shows its right end, where the digits enter,
// from its start column to column 80, with the cursor on column 80; nothing wraps or scrolls.
TEST_F(VarlonumTest, FieldPastColumn80ShowsItsRightEnd) {
  // Starting at column 76 leaves five of the eight columns on the screen. "  123.45" is therefore
  // seen as "23.45", and after the 6 "     .06" is seen as "  .06".
  const Outcome out = Edit("99999.99", "123.45", {"6", key::Enter}, {}, kRow, 76);
  // The first key replaced the preset.
  EXPECT_EQ(out.shown, (std::vector<std::string>{"23.45", "  .06"}));
  for (const auto& snapshot : backend_.snapshots()) {
    EXPECT_EQ(snapshot.screen.cursor, (Cursor{kRow, 80, true, 7, 7}));
  }
  EXPECT_EQ(out.result, ".06");
  EXPECT_EQ(testing::RowText(console_, kRow, 76), "  .06");
  // A field that wrapped would have left its last three characters at the start of this row.
  EXPECT_EQ(testing::RowText(console_, kRow + 1), std::string(kColumns, ' '));
}

TEST_F(VarlonumTest, FieldWiderThanTheScreenOnTheLastRowDoesNotScroll) {
  console_.PlaceCursor(1, 1);
  // The text on the first row is a marker: if the screen scrolled, it would move off the top.
  console_.WriteText("top");
  // Ninety places are ten more than a row can hold.
  const std::string mask(90, '9');
  // Right comes first so that the 7 is added to the 42 and does not replace it.
  const Outcome out = Edit(mask, "42", {key::Right, "7", key::Enter}, {}, kRows, 1);
  // The row shows the last 80 of the 90 places: 77 blanks and the three digits.
  EXPECT_EQ(out.shown.back(), std::string(77, ' ') + "427");
  EXPECT_EQ(backend_.snapshots().back().screen.cursor, (Cursor{kRows, 80, true, 7, 7}));
  EXPECT_EQ(out.result, "427");
  // The value holds the whole field, the ten places that were not visible included: 87 blanks and
  // three digits make 90.
  EXPECT_EQ(out.value, std::string(87, ' ') + "427");
  EXPECT_EQ(testing::RowText(console_, 1, 1, 3), "top");
}

}  // namespace
}  // namespace maskfield
