/*
 * Keys go to a date field, first directly and then inside a Form on a headless console, and the
 * tests compare the field's text, the validator's messages and the cells on the screen. Text()
 * gives a real date in ISO form and otherwise the characters as typed, while Shown() follows the
 * layout. Today is handed in, so no result depends on the clock. A form must be started before it
 * takes keys and drawn before its cells are read, unless Run does the whole job with keys pushed
 * beforehand.
 */
#include <maskfield/field/date_field.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/form.hpp>

namespace maskfield {
namespace {

// A Saturday. The calendar marks it with parentheses, and the headless backends get the same day
// as "01-02-2027", month first.
constexpr Date kToday{2027, 1, 2};

// Columns `from` to `to` of `row`, in UTF-8.
std::string Row(const Console& console, int row, int from, int to) {
  std::string text;
  // Both ends count: columns 6 to 27 give 22 cells, the width of one calendar line.
  for (int column = from; column <= to; ++column) {
    text += console.screen().Text(console.screen().at(row, column));
  }
  return text;
}

TEST(DateFieldTest, TextIsIsoAndTheDigitsUntilTheyMakeARealDate) {
  DateField field("dd.mm.yyyy", Date{2027, 1, 31}, kToday);
  EXPECT_EQ(field.width(), 10);
  EXPECT_EQ(field.Text(), "2027-01-31");
  EXPECT_EQ(field.Shown(), "31.01.2027");
  // "+" adds one day and carries into the next month: 31 January becomes 1 February.
  EXPECT_EQ(field.HandleKey("+").effect, KeyEffect::Taken);
  EXPECT_EQ(field.Text(), "2027-02-01");
  EXPECT_EQ(field.View().cursor.offset, 0);
  // The first typed digit starts afresh only on the first key.
  DateField typed("dd.mm.yyyy", Date{2027, 1, 31}, kToday);
  typed.HandleKey("3");
  EXPECT_EQ(typed.Shown(), "3 .  .    ");
  EXPECT_EQ(typed.Text(), "3 .  .    ");
  typed.HandleKey("0");
  // Typing skips the separators, so after "30" these six digits fill the month and the year.
  for (char c : std::string("022027")) typed.HandleKey(Key::Character(char32_t(c)));
  EXPECT_EQ(typed.Shown(), "30.02.2027");
  EXPECT_EQ(typed.Text(), "30.02.2027");  // no real date: the digits as they stand
  // Clearing gives an empty text, not a row of blanks and points, so an empty field can be told
  // from a half-typed one.
  typed.HandleKey(NamedKey::CtrlE);
  EXPECT_EQ(typed.Text(), "");
  DateField dashes("yyyy-mm-dd", std::nullopt, kToday, {}, {.blank = U'·'});
  EXPECT_EQ(dashes.View().text, "····-··-··");
  // The constructor refuses a layout without a year and, below, a preset that is no real date:
  // 2027 has no 29 February.
  EXPECT_THROW(DateField("dd.mm", std::nullopt, kToday), std::invalid_argument);
  EXPECT_THROW(DateField("dd.mm.yyyy", Date{2027, 2, 29}, kToday), std::invalid_argument);
}

TEST(DateFieldTest, EscBringsBackTheDateAndArrowsStepWhenAsked) {
  // Stepping wins over leaving: Up and Down are exit keys here too, yet they change the date. One
  // day up and two down lead from 31 to 30 January.
  DateField field("dd.mm.yyyy", Date{2027, 1, 31}, kToday, {}, {.arrows_step = true},
                  ExitKeys::All());
  field.HandleKey(NamedKey::Up);
  EXPECT_EQ(field.Text(), "2027-02-01");
  field.HandleKey(NamedKey::Down);
  field.HandleKey(NamedKey::Down);
  EXPECT_EQ(field.Text(), "2027-01-30");
  const KeyOutcome esc = field.HandleKey(NamedKey::Esc);
  EXPECT_EQ(esc.effect, KeyEffect::Ended);
  EXPECT_EQ(field.Text(), "2027-01-31");
  DateField plain("dd.mm.yyyy", Date{2027, 1, 31}, kToday, {}, {}, ExitKeys::All());
  // Without arrows_step the same key ends the edit.
  EXPECT_EQ(plain.HandleKey(NamedKey::Up).effect, KeyEffect::Ended);
}

TEST(DateFieldTest, RealDateInChecksRealAndWithinRange) {
  const Validator real = RealDateIn("dd.mm.yyyy");
  // Empty text passes, so this validator alone does not make a date required.
  EXPECT_EQ(real({.label = "Due", .text = ""}), "");
  // A real date arrives in ISO form, as Text() gives it; the next case has the layout's form
  // because 30 February stays as typed.
  EXPECT_EQ(real({.label = "Due", .text = "2027-02-28"}), "");
  EXPECT_EQ(real({.label = "Due", .text = "30.02.2027"}), "Due must be a real date (dd.mm.yyyy).");
  const Validator ranged = RealDateIn("dd.mm.yyyy", Date{2027, 1, 1}, Date{2027, 12, 31});
  // The upper bound itself is still in range; the day after it is not.
  EXPECT_EQ(ranged({.label = "Due", .text = "2027-12-31"}), "");
  EXPECT_EQ(ranged({.label = "Due", .text = "2028-01-01"}),
            "Due must be a date from 01.01.2027 to 31.12.2027.");
  EXPECT_EQ(RealDateIn("dd.mm.yyyy", Date{2027, 1, 1})({.label = "Due", .text = "2026-12-31"}),
            "Due must be a date from 01.01.2027 on.");
  EXPECT_EQ(RealDateIn("dd.mm.yyyy", {}, {}, "Which day?")({.text = "1"}), "Which day?");
  // A range that ends before it starts is refused when the validator is built, before any text is
  // checked.
  EXPECT_THROW(RealDateIn("dd.mm.yyyy", Date{2027, 2, 1}, Date{2027, 1, 1}), std::invalid_argument);
}

TEST(DateFieldTest, TheCalendarShowsBelowTheFieldInAForm) {
  HeadlessBackend backend("01-02-2027");
  Console console(backend, 12, 40);
  Form form({.first_row = 1, .message_row = 12, .rows = 12, .columns = 40});
  form.Add({.name = "due",
            .label = "Due",
            .field = std::make_unique<DateField>("dd.mm.yyyy", Date{2027, 1, 31}, kToday),
            .validator = RealDateIn("dd.mm.yyyy")});
  form.Add({.name = "note", .label = "Note", .field = std::make_unique<StringField>("#####", "x")});
  // Key by key, to read the screen while the calendar shows.
  form.Start();
  form.HandleKey(Key::Scan(kF4Scan));
  // HandleKey has no console to draw on, so the cells change only here.
  form.Draw(console);
  // The field starts in column 6, after "Note" and a blank; the calendar from there down.
  const std::vector<std::string> january = {
      "     January 2027     ",  //
      " Mo Tu We Th Fr Sa Su ",  //
      "              1 (2) 3 ",  //
      "  4  5  6  7  8  9 10 ",  //
  };
  // 1 January 2027 is a Friday, so four empty day cells of three columns come before it.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Row(console, 2 + i, 6, 27), january[std::size_t(i)]);
  // The weeks take rows 4 to 8, and the brackets mark the selected day, which starts as the
  // field's own date.
  EXPECT_EQ(Row(console, 8, 6, 27), " 25 26 27 28 29 30[31]");
  form.HandleKey(NamedKey::Right);
  form.HandleKey(NamedKey::Enter);  // takes the date: the calendar closes
  // The calendar used up that Enter, so the form neither submitted nor ended.
  EXPECT_EQ(form.state(), FormState::Editing);
  EXPECT_EQ(form.Result().find("due")->text, "2027-02-01");
  // Run draws what the calendar covered again once it closes.
  HeadlessBackend run_backend("01-02-2027");
  Console run_console(run_backend, 12, 40);
  // F4 opens the calendar, PgDn moves in it and Esc closes it; the first Enter then leaves the
  // date field and the second submits from the note.
  run_backend.Push({key::Extended(kF4Scan), key::PgDn, key::Esc, key::Enter, key::Enter});
  Form again({.first_row = 1, .message_row = 12, .rows = 12, .columns = 40});
  again.Add({.name = "due",
             .label = "Due",
             .field = std::make_unique<DateField>("dd.mm.yyyy", Date{2027, 1, 31}, kToday)});
  again.Add(
      {.name = "note", .label = "Note", .field = std::make_unique<StringField>("#####", "x")});
  const FormResult result = again.Run(run_console);
  ASSERT_TRUE(result.submitted);
  EXPECT_EQ(result.find("due")->text, "2027-01-31");  // Esc closed it without the date
  // Rows 2 and 3 lay under the calendar's heading and weekday line.
  EXPECT_EQ(Row(run_console, 2, 1, 10), "Note x    ");
  EXPECT_EQ(Row(run_console, 3, 1, 30), std::string(30, ' '));
}

// Alt+Down, the key text the terminal's decoder gives for it, opens the calendar as F4 does.
TEST(DateFieldTest, AltDownOpensTheCalendarInAFormOnTheConsole) {
  // Built twice, because the first form keeps its open calendar and its state.
  const auto make_form = [] {
    Form form({.first_row = 1, .message_row = 12, .rows = 12, .columns = 40});
    form.Add({.name = "due",
              .label = "Due",
              .field = std::make_unique<DateField>("dd.mm.yyyy", Date{2027, 1, 31}, kToday)});
    return form;
  };
  HeadlessBackend backend("01-02-2027");
  Console console(backend, 12, 40);
  Form form = make_form();
  form.Start();
  form.HandleKey(*Key::FromText(key::AltDown));
  form.Draw(console);
  // With "Due" as the only label the field starts in column 5, one to the left of the form with
  // "Note".
  EXPECT_EQ(Row(console, 2, 5, 26), "     January 2027     ");
  // The same keys through Run: the calendar takes Right and Enter, then Enter submits.
  backend.Push({key::AltDown, key::Right, key::Enter, key::Enter});
  Form again = make_form();
  const FormResult result = again.Run(console);
  ASSERT_TRUE(result.submitted);
  EXPECT_EQ(result.find("due")->text, "2027-02-01");
}

}  // namespace
}  // namespace maskfield
