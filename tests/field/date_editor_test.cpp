/*
 * Feeds keys to a DateEditor directly, with no console, and checks the effect it reports, the text
 * it shows and its cursor. Most of the work is done by tables of steps that Play runs on one
 * editor, so a step starts from the state the previous one left. The calendar test goes through
 * HandleKey as well, since an open calendar receives its keys by the same route.
 */
#include <maskfield/field/internal/date_editor.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfield {
namespace {

using Effect = DateEditor::Effect;

// Passed to the editors as today's date, so the results do not depend on the day the tests run.
constexpr Date kToday{2027, 1, 2};

// One key and what must hold after it. Unfilled places appear as "_" and the cursor column counts
// from 0.
struct Step {
  Key key;
  Effect effect;
  std::string shown;
  int cursor;
};

void Play(DateEditor& editor, const std::vector<Step>& steps) {
  // A failed EXPECT does not stop the loop, so one wrong step can make later ones fail too; look
  // at the first failure.
  for (const Step& step : steps) {
    EXPECT_EQ(editor.HandleKey(step.key), step.effect) << step.key.KeyText();
    EXPECT_EQ(editor.Shown("_"), step.shown) << step.key.KeyText();
    EXPECT_EQ(editor.CursorColumn(), step.cursor) << step.key.KeyText();
  }
}

TEST(DateEditorTest, DigitsFillThePositionsAcrossTheSeparators) {
  DateEditor editor(DateFormat("dd.mm.yyyy"), std::nullopt, kToday);
  // Columns 2 and 5 hold the dots, so the cursor goes from 1 to 3 after the second digit, and
  // Backspace at column 6 steps back over the dot to clear column 4. With all places filled the
  // cursor stands at 10, where no digit fits. Del blanks its place without pulling the later
  // digits left.
  Play(editor, {
                   {"3", Effect::Taken, "3_.__.____", 1},
                   {"1", Effect::Taken, "31.__.____", 3},
                   {"x", Effect::Refused, "31.__.____", 3},
                   {"0", Effect::Taken, "31.0_.____", 4},
                   {"2", Effect::Taken, "31.02.____", 6},
                   {NamedKey::Backspace, Effect::Taken, "31.0_.____", 4},
                   {"1", Effect::Taken, "31.01.____", 6},
                   {"2", Effect::Taken, "31.01.2___", 7},
                   {"0", Effect::Taken, "31.01.20__", 8},
                   {"2", Effect::Taken, "31.01.202_", 9},
                   {"7", Effect::Taken, "31.01.2027", 10},
                   {"1", Effect::Refused, "31.01.2027", 10},
                   {NamedKey::Right, Effect::NoMeaning, "31.01.2027", 10},
                   {NamedKey::Home, Effect::Taken, "31.01.2027", 0},
                   {NamedKey::Del, Effect::Taken, "_1.01.2027", 0},
                   {NamedKey::Left, Effect::NoMeaning, "_1.01.2027", 0},
                   {NamedKey::CtrlE, Effect::Taken, "__.__.____", 0},
               });
  EXPECT_EQ(editor.date(), std::nullopt);
  EXPECT_TRUE(editor.blank());
}

TEST(DateEditorTest, PlusAndMinusStepThePartUnderTheCursor) {
  DateEditor editor(DateFormat("dd.mm.yyyy"), Date{2027, 1, 31}, kToday);
  // Stepping the month keeps the day where it can: 31.01 becomes 28.02, as 2027 has no 29
  // February. In 2028 that day exists, so the day goes from 28 to 29 before it carries into March.
  // On an empty field the first step gives today itself, not the day before.
  Play(editor, {
                   {"+", Effect::Taken, "01.02.2027", 0},  // the day carries into the month
                   {"-", Effect::Taken, "31.01.2027", 0},
                   {NamedKey::Right, Effect::Taken, "31.01.2027", 1},
                   {NamedKey::Right, Effect::Taken, "31.01.2027", 3},
                   {"+", Effect::Taken, "28.02.2027", 3},  // onto February's last day
                   {NamedKey::End, Effect::Taken, "28.02.2027", 10},
                   {"+", Effect::Taken, "28.02.2028", 10},  // after the end: the last part
                   {NamedKey::Home, Effect::Taken, "28.02.2028", 0},
                   {"+", Effect::Taken, "29.02.2028", 0},
                   {"+", Effect::Taken, "01.03.2028", 0},
                   {NamedKey::Del, Effect::Taken, "_1.03.2028", 0},
                   {"+", Effect::Refused, "_1.03.2028", 0},  // no date to step from
                   {NamedKey::CtrlE, Effect::Taken, "__.__.____", 0},
                   {"-", Effect::Taken, "02.01.2027", 0},  // an empty field starts at today
               });
  DateEditor last(DateFormat("yyyy-mm-dd"), Date{9999, 12, 31}, kToday);
  // The cursor is on the year, and a year after 9999 has no place in four digits, so the date
  // stays as it is.
  EXPECT_EQ(last.HandleKey("+"), Effect::Refused);
  EXPECT_EQ(last.Shown(), "9999-12-31");
}

TEST(DateEditorTest, TheCalendarTakesKeysUntilEnterOrEsc) {
  DateEditor editor(DateFormat("mm/dd/yyyy"), Date{2027, 1, 31}, kToday);
  EXPECT_EQ(editor.HandleKey(Key::Scan(kF4Scan)), Effect::Taken);
  // ASSERT, because the next line dereferences the calendar, which is null while it is closed.
  ASSERT_TRUE(editor.calendar());
  EXPECT_EQ(editor.calendar()->selected(), (Date{2027, 1, 31}));
  EXPECT_EQ(editor.HandleKey(NamedKey::Right), Effect::Taken);
  // While the calendar is open a digit is not typed into the field.
  EXPECT_EQ(editor.HandleKey("7"), Effect::NoMeaning);
  EXPECT_EQ(editor.Shown(), "01/31/2027");  // unchanged until Enter
  EXPECT_EQ(editor.HandleKey(NamedKey::Enter), Effect::Taken);
  EXPECT_FALSE(editor.calendar());
  EXPECT_EQ(editor.Shown(), "02/01/2027");
  EXPECT_EQ(editor.date(), (Date{2027, 2, 1}));
  // Esc closes it without the date; an empty or unreal field opens it at today.
  editor.SetDate(std::nullopt);
  EXPECT_EQ(editor.HandleKey(Key::Scan(key::scan::kAltDown)), Effect::Taken);
  EXPECT_EQ(editor.calendar()->selected(), kToday);
  // Moves the selection away from today, so that the blank field after Esc shows the choice was
  // dropped.
  EXPECT_EQ(editor.HandleKey(NamedKey::PgDn), Effect::Taken);
  EXPECT_EQ(editor.HandleKey(NamedKey::Esc), Effect::Taken);
  EXPECT_FALSE(editor.calendar());
  EXPECT_TRUE(editor.blank());
}

TEST(DateEditorTest, OnlyARealDateIsADate) {
  DateEditor editor(DateFormat("dd.mm.yyyy"), std::nullopt, kToday);
  // The digits are accepted one by one with no look at the whole date; 30 February is found out
  // only when date() is asked. Together with blank() this tells an unreal date from an empty
  // field.
  for (Key key : {Key("3"), Key("0"), Key("0"), Key("2"), Key("2"), Key("0"), Key("2"), Key("7")}) {
    editor.HandleKey(key);
  }
  EXPECT_EQ(editor.Shown(), "30.02.2027");
  EXPECT_EQ(editor.date(), std::nullopt);
  EXPECT_FALSE(editor.blank());
  // Positions count digits only: column 3 has two digits and a dot before it, so it is position 2.
  // The end of the text gives 8, one past the last position, 7.
  EXPECT_EQ(editor.PositionAt(3), 2u);
  EXPECT_EQ(editor.PositionAt(2), 2u);  // a separator: the position after it
  EXPECT_EQ(editor.PositionAt(10), 8u);
}

}  // namespace
}  // namespace maskfield
