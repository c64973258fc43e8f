/*
 * Plays the whole demo from key scripts and reads the resulting screens: thirteen preset steps,
 * string format trials, numeric format trials, then the presets again. DemoRun only queues keys
 * until Run() is called, and a script that runs out leaves the screen at the place where the
 * program was waiting. Tests therefore queue keys up to the point of interest, call Run() once and
 * compare rows by position. An outcome is returned only when the program itself ended, as it does
 * on Tab in a preset or a question.
 */
#include <maskfield/demo/demo.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/console/run_program.hpp>
#include <maskfield/demo/format_trials.hpp>
#include <maskfield/demo/preset_sequence.hpp>
#include <maskfield/demo/shared_state.hpp>
#include "support/recording_backend.hpp"
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RowText;
using testing::ScreenText;

// The prompt is 39 characters long. Printed from column 3 it ends in column 41, so typing starts
// in column 42.
constexpr std::string_view kEntryPrompt = " Enter Your Format String (no quotes): ";

// The whole program on a headless console, driven by a key script. Run() goes until the program
// ends or the script runs out; the screen then shows where the program was waiting.
struct DemoRun {
  // The backend is declared before the console because members are built in that order and the
  // console is constructed from it. The fixed date makes the title line and the date preset
  // predictable.
  HeadlessBackend keys{"07-04-1991"};
  Console console{keys};

  // Enter in a test screen's field, then any key at its wait.
  void Continue(int times = 1) {
    // Each screen needs two keys: Enter closes the field and "x" answers the wait after it. With
    // one key too few, every later key would be read at the wrong place.
    for (int i = 0; i < times; ++i) keys.Push({key::Enter, "x"});
  }
  // There are thirteen presets, so this leaves the program at the format entry screen for strings.
  void PassPresets() { Continue(13); }
  // A mask typed on the format-entry screen, then its test screen passed with Enter.
  void TryMask(std::string_view mask) {
    keys.Type(mask);
    keys.Push(key::Enter);
    Continue();
  }
  // The keys typed into the "another format?" question (preset to Y), then Enter and a key.
  void Answer(std::string_view typed) {
    // An empty `typed` keeps the preset Y, because Enter then accepts the field as it stands.
    keys.Type(typed);
    Continue();
  }
  void ToNumericTrials() {
    // The shortest way to the numeric trials: all presets, one string trial with a valid mask,
    // then N to the question about another string format.
    PassPresets();
    TryMask("99");
    Answer("N");
  }

  // The program's outcome, or nothing while it still waits for a key.
  std::optional<ProgramOutcome> Run() {
    try {
      return RunProgram(console, [](Console& c) { RunDemo(c); });
    } catch (const ScriptExhausted&) {
      // RunProgram lets ScriptExhausted through, and here it means that the program is still
      // waiting. The console keeps its last screen for the checks that follow.
      return std::nullopt;
    }
  }

  std::string Text(int row, int from, int to) const { return RowText(console, row, from, to); }
  // `text` at `column` and nothing after it up to column 77.
  bool Shows(int row, int column, std::string_view text) const {
    // Columns `column` to 77 are 78 - column cells, for example 75 from column 3. Padding the
    // expected text with blanks makes leftovers of an earlier, longer text fail the comparison. A
    // text too long for the space makes the string grow and fails as well.
    std::string expected(78 - column, ' ');
    expected.replace(0, text.size(), text);
    return Text(row, column, 77) == expected;
  }
  std::string Screen() const { return ScreenText(console); }
};

// Columns 3 to 78 of a row on which CenterLine wrote `text`.
std::string Centred(std::string_view text) {
  std::string row(76, ' ');
  // The text starts in column (80 - length) / 2, and 3 is subtracted because the row string begins
  // at column 3. The 63-character help line starts in column 8, which is offset 5 here. This holds
  // for texts of up to 74 characters; longer ones would begin before column 3.
  row.replace((80 - text.size()) / 2 - 3, text.size(), text);
  return row;
}

bool IsClearedGreyOnBlack(const Console& console) {
  // Every cell is compared with its colours, so a blank left in the demo's own colours counts as
  // not cleared.
  for (const Cell& cell : console.screen().cells()) {
    if (cell != Cell{' ', 7, 0}) return false;
  }
  return true;
}

TEST(DemoStart, TitleFrameHelpLineAndTheFirstPreset) {
  DemoRun run;
  ASSERT_FALSE(run.Run());
  const std::string screen = run.Screen();

  std::string row2(80, ' ');
  // Offsets count from zero and columns from one: the date at offset 3 starts in column 4, and the
  // title at offset 27 covers columns 28 to 40, the range the later tests read.
  row2.replace(0, 1, "\xBA").replace(79, 1, "\xBA");
  row2.replace(3, 10, "07-04-1991")
      .replace(27, 13, "TEST VARLOSTR")
      .replace(64, 12, "Version 2.00");
  EXPECT_EQ(run.Text(2, 1, 80), row2) << screen;
  // The frame and one blank take two columns on each side, and the 76 columns between them hold
  // the centred help line.
  EXPECT_EQ(run.Text(3, 1, 80), "\xBA " + Centred(kHelpLine) + " \xBA") << screen;
  EXPECT_EQ(run.Text(1, 1, 1), "\xC9");
  EXPECT_EQ(run.Text(25, 80, 80), "\xBC");
  EXPECT_EQ(run.Text(21, 2, 2), "\xDA");
  EXPECT_EQ(run.Text(23, 79, 79), "\xD9");
  // The banner is checked only for being there, not for its wording.
  EXPECT_NE(run.Text(24, 3, 78), std::string(76, ' ')) << "the banner";
  EXPECT_TRUE(run.Shows(6, 3, "User String$ = \"900551234\"")) << screen;
  EXPECT_TRUE(run.Shows(11, 3, "Test Varlostr :  \xB3(900)-(55)-(1234) SS number\xB3")) << screen;
  // Bright white on blue for the screen, the field colours 1 on 15 for the field being edited.
  EXPECT_EQ(run.console.screen().at(5, 40), (Cell{' ', 15, 1}));
  EXPECT_EQ(run.console.screen().at(1, 1).fore, 15);
  // Column 21 is the first cell inside the bar: the label and its blanks take columns 3 to 19 and
  // the bar itself column 20.
  EXPECT_EQ(run.console.screen().at(11, 21).fore, 1);
  EXPECT_EQ(run.console.screen().at(11, 21).back, 7);
}

TEST(PresetSequence, EveryStepShowsItsPresetNotesAndMask) {
  // What one preset shows: the value and its note on rows 6 and 7, the format and its note on rows
  // 8 and 9, and on row 11 the value laid into the format.
  struct Step {
    const char* title;
    std::string value, string_note, format, format_note, field;
  };
  // The field texts show how values meet masks. String input fills placeholders from the left, so
  // "409" in ">999<" gives ">409<". Numeric input is aligned from the right: "123456789" in seven
  // places keeps "3456789", and "44.00" in "99999.999" becomes "   44.000" with a third decimal
  // added.
  const Step steps[] = {
      {"TEST VARLOSTR", "900551234", ": string returned unformated", "(999)-(99)-(9999) SS number",
       ": enter data at specified position", "(900)-(55)-(1234) SS number"},
      {"TEST VARLOSTR", "409", ": enter at specified area using string input", "before:>999<:after",
       ": before and after prompts", "before:>409<:after"},
      {"TEST VARLONUM", "123456789", ": numeric input are right justified", "9999999",
       ": if longer than format left characters are lost", "3456789"},
      {"TEST VARLONUM", "123.4500", ": decimal numbers are aligned", "99999.99",
       ": for numeric input all numbers are input right to left", "  123.45"},
      {"TEST VARLONUM", "44.00", ": instring$ maybe upto 80 char", "99999.999",
       ": format maybe different decimal pos", "   44.000"},
      {"TEST VARLOSTR", "5550199", ": seven digit phone numbers", " 999-9999  seven digit phone",
       ": allmost any format using string input", " 555-0199  seven digit phone"},
      {"TEST VARLOSTR", "5550142233", ": ten digit phone numbers", "(999) 999-9999",
       ": allmost any format", "(555) 014-2233"},
      // Step 7 was passed with Enter: its result is step 8's value.
      {"TEST VARLOSTR", "5550142233", ": ten digit phone numbers",
       "Area Code: (999) Phone: 999-9999", ": allmost any format, even user prompt ",
       "Area Code: (555) Phone: 014-2233"},
      {"TEST VARLOSTR", "070491", ": date formated input", " 19/39/99 ", ": with limited entry",
       " 07/04/91 "},
      {"TEST VARLOSTR", "M", ": maybe preset to Male or Female", "Enter Male or Female ? (M/F):|",
       ": only MF allowed", "Enter Male or Female ? (M/F):M"},
      {"TEST VARLOSTR", "A124444", ": account numbers", "ACC NO: @99-9999",
       ": any format with alpha only first digit", "ACC NO: A12-4444"},
      {"TEST VARLOSTR", "morgan t sample", ": may force caps, upper, lower or any case ",
       ">@@@@@@@@@@@@@@@@@@@@@@@<", ": alpha input only, alphanumeric or numeric only",
       ">morgan t sample        <"},
      {"TEST VARLOSTR", "", ": force enterkey or exitkey only, for msg display ",
       " Press ENTER key to Continue ~", ": any single line message can be displayed",
       " Press ENTER key to Continue  "},
  };
  int number = 0;
  for (const Step& step : steps) {
    ++number;
    DemoRun run;
    // Each step gets a new run that passes the earlier steps with Enter. Step 8, for instance,
    // queues seven screens, so a failure in one step cannot disturb the checks of the others.
    run.Continue(number - 1);
    ASSERT_FALSE(run.Run()) << "step " << number;
    const std::string screen = run.Screen();
    // The label on row 11 follows the title, so a step shown by the wrong kind of field fails here
    // too.
    const std::string label =
        std::string(step.title) == "TEST VARLOSTR" ? "Test Varlostr : " : "Test Varlonum : ";

    EXPECT_EQ(run.Text(2, 28, 40), step.title) << "step " << number << "\n" << screen;
    EXPECT_TRUE(run.Shows(6, 3, "User String$ = \"" + step.value + "\"")) << number << screen;
    EXPECT_TRUE(run.Shows(7, 16, step.string_note)) << number << screen;
    EXPECT_TRUE(run.Shows(8, 3, "User format$ = \"" + step.format + "\"")) << number << screen;
    EXPECT_TRUE(run.Shows(9, 16, step.format_note)) << number << screen;
    EXPECT_TRUE(run.Shows(11, 3, label + " \xB3" + step.field + "\xB3")) << number << screen;
    // The result row must be blank because the script stops while the field is still being edited.
    EXPECT_TRUE(run.Shows(13, 8, "")) << "no result yet, step " << number << screen;
  }
}

TEST(PresetSequence, StepEightStartsFromWhatStepSevenReturned) {
  DemoRun run;
  // Six screens are passed, so the next key goes to the field of step 7.
  run.Continue(6);
  run.keys.Push(key::CtrlE);  // empties the ten-digit field of step 7
  run.Continue();
  ASSERT_FALSE(run.Run());

  // The emptied result is carried over as an empty string. Falling back to the original phone
  // number would show digits in both groups of the mask.
  EXPECT_TRUE(run.Shows(6, 3, "User String$ = \"\"")) << run.Screen();
  EXPECT_TRUE(run.Shows(11, 3,
                        "Test Varlostr :  \xB3"
                        "Area Code: (   ) Phone:    -    \xB3"))
      << run.Screen();
}

TEST(PresetSequence, DatePresetKeepsLeadingZeros) {
  // The separators and the first two digits of the year are dropped, giving 07, 04 and 91. Going
  // through a number would lose the leading zero and shift every digit in the date mask.
  EXPECT_EQ(DatePreset("07-04-1991"), "070491");
  EXPECT_EQ(DatePreset("12-31-1999"), "123199");
  EXPECT_EQ(DatePreset("01-01-2000"), "010100");
}

TEST(PresetSequence, TabAtAnyStepEndsTheProgram) {
  // The steps include the first, the last, a numeric one and the one that takes its value from the
  // step before.
  for (int step : {1, 3, 8, 13}) {
    DemoRun run;
    run.Continue(step - 1);
    // The Enter after Tab is a probe: it has to remain unread, since a program that went on after
    // Tab would consume it.
    run.keys.Push({key::Tab, key::Enter});
    const std::optional<ProgramOutcome> outcome = run.Run();

    ASSERT_TRUE(outcome) << "step " << step << "\n" << run.Screen();
    EXPECT_EQ(outcome->exit_code, 0);
    EXPECT_TRUE(IsClearedGreyOnBlack(run.console)) << "step " << step;
    EXPECT_EQ(run.keys.pending(), 1u) << "nothing runs after Tab, step " << step;
  }
}

TEST(FormatTrials, StringEntryScreenAfterThePresets) {
  DemoRun run;
  run.PassPresets();
  ASSERT_FALSE(run.Run());
  const std::string screen = run.Screen();

  EXPECT_EQ(run.Text(2, 28, 40), "TEST VARLOSTR") << "the last title stays\n" << screen;
  EXPECT_EQ(run.Text(3, 8, 70), std::string(kHelpLine)) << screen;
  EXPECT_TRUE(run.Shows(4, 4, "Formats Allowed:")) << screen;
  EXPECT_TRUE(
      run.Shows(5, 5, "\"99\"             ' numbers only  < (99 max) each digit = to max value"))
      << screen;
  EXPECT_TRUE(run.Shows(8, 5, "\"999-9999; \"     ' 7 digit phone")) << screen;
  EXPECT_TRUE(run.Shows(14, 5, "\"M/F:|\"          '| force MF answer.")) << screen;
  EXPECT_TRUE(run.Shows(18, 5, "      \"Test Data: 99\" <- this format will print")) << screen;
  EXPECT_TRUE(run.Shows(20, 5, "                 in the the length of 2 Setting max value to 99."))
      << screen;
  // The entry field: the prompt and 25 typing positions, over the last wait text.
  EXPECT_EQ(run.Text(22, 2, 79),
            "\xB3" + std::string(kEntryPrompt) + std::string(25 + 12, ' ') + "\xB3")
      << screen;
  EXPECT_EQ(run.console.screen().at(22, 42).back, 7) << "typing positions in the field colours";
}

TEST(FormatTrials, NumericEntryScreen) {
  DemoRun run;
  run.ToNumericTrials();
  ASSERT_FALSE(run.Run());
  const std::string screen = run.Screen();

  EXPECT_EQ(run.Text(2, 28, 40), "TEST VARLONUM") << screen;
  // Rows 4 and 13 carried text on the string screen and none here, so blank rows show that the old
  // list was erased.
  EXPECT_TRUE(run.Shows(4, 2, "")) << screen;
  EXPECT_TRUE(run.Shows(6, 5, "Formats Allowed:")) << screen;
  EXPECT_TRUE(
      run.Shows(7, 5, "\"99\"          ' numbers only  < (99 max) each digit = to max value"))
      << screen;
  EXPECT_TRUE(run.Shows(9, 5, "\"9999999.99\"  ' decimal may be any position;")) << screen;
  EXPECT_TRUE(run.Shows(10, 5, "\"999.9999\"")) << screen;
  EXPECT_TRUE(run.Shows(12, 5, "remember numbers are input right to left .")) << screen;
  EXPECT_TRUE(run.Shows(13, 2, "")) << screen;
  EXPECT_EQ(run.Text(22, 3, 78), std::string(kEntryPrompt) + std::string(25 + 12, ' ')) << screen;
}

// Where the program waits after a mask was typed: the entry screen again, or the trial.
enum class Shown { EntryAgain, Trial };

TEST(FormatTrials, TypedMasksWithoutATestedPlaceholderBringTheEntryScreenBack) {
  struct Case {
    std::string typed;
    Shown shown;
  };
  // An entry is accepted when it holds at least one tested placeholder. "M/F:|" is sent back
  // because '|' does not count as one, although the list on the string screen offers it; '~', '*'
  // and '#' do count.
  const Case cases[] = {{"", Shown::EntryAgain},      {"ABC", Shown::EntryAgain},
                        {"M/F:|", Shown::EntryAgain}, {"MESSAGE~", Shown::Trial},
                        {"Y/N:*", Shown::Trial},      {"NO. #", Shown::Trial}};
  for (bool numeric : {false, true}) {
    for (const Case& c : cases) {
      DemoRun run;
      // Both kinds of trial go through the same table, and only the way to the entry screen
      // differs.
      numeric ? run.ToNumericTrials() : run.PassPresets();
      run.keys.Type(c.typed);
      // No key follows Enter, so the program stops either at a new entry field or inside the
      // trial's field, and the screen tells which.
      run.keys.Push(key::Enter);
      ASSERT_FALSE(run.Run());
      const std::string screen = run.Screen();
      const std::string where = (numeric ? "numeric, " : "string, ") + c.typed + "\n" + screen;

      if (c.shown == Shown::EntryAgain) {
        // The heading stands at row 6, column 5 on the numeric screen and at row 4, column 4 on
        // the string screen.
        EXPECT_TRUE(run.Shows(numeric ? 6 : 4, numeric ? 5 : 4, "Formats Allowed:")) << where;
        EXPECT_EQ(run.Text(22, 42, 66), std::string(25, ' ')) << "a fresh entry field, " << where;
      } else {
        EXPECT_EQ(run.Text(2, 28, 40), numeric ? "TEST VARLONUM" : "TEST VARLOSTR") << where;
        // A trial starts with an empty value and has no note for it, whereas the presets fill both
        // rows.
        EXPECT_TRUE(run.Shows(6, 3, "User String$ = \"\"")) << where;
        EXPECT_TRUE(run.Shows(7, 16, "")) << where;
        EXPECT_TRUE(run.Shows(8, 3, "User format$ = \"" + c.typed + "\"")) << where;
        EXPECT_TRUE(
            run.Shows(9, 16, numeric ? ": Test your NUMERIC Format$ " : ": Test your Format$ "))
            << where;
      }
    }
  }
}

TEST(FormatTrials, TypedLettersAreUpperCasedAndTabEndsOnlyTheEntry) {
  DemoRun run;
  run.PassPresets();
  run.keys.Type("acc no: @99");
  // Tab takes the place of Enter here: it closes the entry and the typed mask is still used for
  // the trial.
  run.keys.Push(key::Tab);
  ASSERT_FALSE(run.Run()) << "Tab in the entry field does not end the program";

  EXPECT_TRUE(run.Shows(8, 3, "User format$ = \"ACC NO: @99\"")) << run.Screen();
  // Literal characters of the mask are shown and its three placeholders are blank, which with the
  // literal space after the colon makes four blanks before the bar.
  EXPECT_TRUE(run.Shows(11, 3,
                        "Test Varlostr :  \xB3"
                        "ACC NO:    \xB3"))
      << run.Screen();
}

TEST(FormatTrials, QuestionAfterAStringTrial) {
  DemoRun run;
  run.PassPresets();
  // The trial's own keys are used up here, so the run stops at the question with its preset still
  // in the field.
  run.TryMask("99");
  ASSERT_FALSE(run.Run());
  const std::string screen = run.Screen();

  EXPECT_EQ(run.Text(2, 28, 40), "TEST VARLOSTR") << screen;
  // The question is an ordinary test screen with "Y" as its value and a mask ending in '*', so it
  // uses the same rows as a preset.
  EXPECT_TRUE(run.Shows(6, 3, "User String$ = \"Y\"")) << screen;
  EXPECT_TRUE(run.Shows(7, 16, ": maybe preset to Yes or No")) << screen;
  EXPECT_TRUE(run.Shows(8, 3, "User format$ = \"TEST another STRING format? (Y/N):*\"")) << screen;
  EXPECT_TRUE(run.Shows(9, 16, ": only YN allowed")) << screen;
  EXPECT_TRUE(run.Shows(11, 3, "Test Varlostr :  \xB3TEST another STRING format? (Y/N):Y\xB3"))
      << screen;
}

TEST(FormatTrials, OnlyTheAnswerYTriesAnotherStringFormat) {
  struct Case {
    std::string typed;
    bool again;
  };
  // Enter alone keeps the preset Y; a typed y is upper-cased; a blank answer counts as no.
  for (const Case& c : {Case{"", true}, Case{"y", true}, Case{"N", false}, Case{" ", false}}) {
    DemoRun run;
    run.PassPresets();
    run.TryMask("99");
    run.Answer(c.typed);
    ASSERT_FALSE(run.Run());
    const std::string where = "answer '" + c.typed + "'\n" + run.Screen();

    if (c.again) {
      EXPECT_TRUE(run.Shows(4, 4, "Formats Allowed:")) << where;
      EXPECT_EQ(run.Text(2, 28, 40), "TEST VARLOSTR") << where;
    } else {
      // Any other answer goes on to the numeric entry screen; it does not end the program.
      EXPECT_TRUE(run.Shows(6, 5, "Formats Allowed:")) << where;
      EXPECT_EQ(run.Text(2, 28, 40), "TEST VARLONUM") << where;
    }
  }
}

TEST(FormatTrials, NumericTrialShowsTheNumberThroughThePicture) {
  DemoRun run;
  run.ToNumericTrials();
  run.keys.Type("999.99");
  run.keys.Push(key::Enter);
  // The digits enter from the right, so "12" fills the two decimals and the value comes back as
  // ".12" without a leading zero.
  run.keys.Type("12");
  run.keys.Push(key::Enter);
  ASSERT_FALSE(run.Run());
  const std::string screen = run.Screen();

  EXPECT_EQ(run.Text(2, 28, 40), "TEST VARLONUM") << screen;
  EXPECT_TRUE(run.Shows(8, 3, "User format$ = \"999.99\"")) << screen;
  EXPECT_TRUE(run.Shows(9, 16, ": Test your NUMERIC Format$ ")) << screen;
  EXPECT_TRUE(run.Shows(14, 8, "String as returned: .12")) << screen;
  // Converted to a number, ".12" is printed through a picture of twelve places. "0.12" takes four
  // of them, so eight blanks come first.
  EXPECT_TRUE(run.Shows(16, 8, "Print using #########.##        0.12")) << screen;
  // Only Enter was queued for this field, so the run stops at the wait and its text can be read.
  EXPECT_EQ(run.Text(22, 30, 48), "Anykey to Continue ") << screen;
}

TEST(FormatTrials, AnswerNAfterANumericTrialStartsTheNextCycle) {
  DemoRun start;
  ASSERT_FALSE(start.Run());

  // The first preset of the next cycle is shown exactly as at the start, frame and help line
  // included, although the first pass was edited.
  DemoRun cycle;
  // The first preset is edited to show that the next cycle starts from the built-in value, not
  // from what the user left behind.
  cycle.keys.Type("1");
  cycle.Continue();
  // The first screen was passed separately, so twelve more complete the thirteen presets.
  cycle.Continue(12);
  cycle.TryMask("99");
  cycle.Answer("N");
  cycle.TryMask("999.99");
  cycle.Answer("N");
  ASSERT_FALSE(cycle.Run());
  // All cells are compared, colours included, so a leftover anywhere on the screen would fail.
  EXPECT_EQ(cycle.console.screen().cells(), start.console.screen().cells()) << cycle.Screen();
}

TEST(FormatTrials, QuestionAfterANumericTrialGoesThroughTheStringScreen) {
  DemoRun run;
  run.ToNumericTrials();
  run.TryMask("999.99");
  ASSERT_FALSE(run.Run());
  // The question needs the Y/N mask of the string input, so the title changes back to TEST
  // VARLOSTR even though a numeric trial came before it.
  EXPECT_EQ(run.Text(2, 28, 40), "TEST VARLOSTR") << run.Screen();
  EXPECT_TRUE(run.Shows(6, 3, "User String$ = \"Y\"")) << run.Screen();
  EXPECT_TRUE(run.Shows(8, 3, "User format$ = \"TEST another NUMERIC format? (Y/N):*\""));

  DemoRun yes;
  yes.ToNumericTrials();
  yes.TryMask("999.99");
  // Enter alone keeps Y, which leads to the numeric entry screen and not to the string one.
  yes.Answer("");
  ASSERT_FALSE(yes.Run());
  EXPECT_EQ(yes.Text(2, 28, 40), "TEST VARLONUM") << yes.Screen();
  EXPECT_TRUE(yes.Shows(6, 5, "Formats Allowed:")) << "numeric entry again\n" << yes.Screen();
}

TEST(FormatTrials, TabInTheQuestionEndsTheProgram) {
  DemoRun run;
  run.PassPresets();
  run.TryMask("99");
  // TryMask has already used its Enter and its wait key, so this Tab reaches the question.
  run.keys.Push(key::Tab);
  const std::optional<ProgramOutcome> outcome = run.Run();
  ASSERT_TRUE(outcome) << run.Screen();
  EXPECT_EQ(outcome->exit_code, 0);
  EXPECT_TRUE(IsClearedGreyOnBlack(run.console));
}

TEST(FormatTrials, SecondCycleShowsThePresetsAgain) {
  DemoRun run;
  run.Continue(6);
  run.keys.Push(key::CtrlE);
  // Seven screens cover the emptied step 7 and the six after it, which completes the first cycle.
  run.Continue(7);
  run.TryMask("99");
  run.Answer("N");
  run.TryMask("999.99");
  run.Answer("N");
  run.Continue(7);  // steps 1 to 7 of the second cycle, step 7 kept this time
  ASSERT_FALSE(run.Run());
  // In the second cycle step 7 offers its own preset again, so step 8 shows the full number. A
  // value kept from the first cycle would be empty here.
  EXPECT_TRUE(run.Shows(6, 3, "User String$ = \"5550142233\"")) << run.Screen();
  EXPECT_TRUE(run.Shows(8, 3, "User format$ = \"Area Code: (999) Phone: 999-9999\""));
}

TEST(FormatTrials, PlaceholderTestSet) {
  // Any digit, '#', '@', '~' or '*' counts, wherever it stands in the mask. The second list shows
  // that '|', letters and punctuation do not, nor does a byte above 127, which a signed char would
  // turn into a negative value.
  for (std::string_view mask : {"#", "@", "~", "0", "5", "9", "*", "x9x", "MESSAGE~"}) {
    EXPECT_TRUE(HasTestedPlaceholder(mask)) << mask;
  }
  for (std::string_view mask : {"", "|", "M/F:|", "ABC", " - . ", "\xff"}) {
    EXPECT_FALSE(HasTestedPlaceholder(mask)) << mask;
  }
}

// Whatever the user types, and control keys above all, the program itself never puts a control
// character on the screen: the terminal would act on it instead of showing it.
TEST(DemoCycle, NoControlCharacterEverReachesTheScreen) {
  testing::RecordingBackend keys("07-04-1991");
  Console console(keys);
  // Built from single characters because a string literal would end at the zero byte and leave
  // that key out of the script.
  const std::string controls = {'\x01', '\x02', '\x05', '\x07', '\x08',
                                '\x0b', '\x1b', '\x7f', '\x1f', '\x00'};
  const std::string edits = "a9~|*#-." + controls;
  auto edit_and_continue = [&] {
    keys.Push({key::Ins, "X"});
    // The control characters go into the field as typed keys, among ordinary ones that the masks
    // may accept or refuse.
    keys.Type(edits);
    keys.Push({key::Del, key::Left, key::End, key::Home, key::Enter, "\x01"});
  };
  // Every preset is edited in the same way, which takes the control keys through string, numeric
  // and Y/N style masks alike.
  for (int step = 1; step <= 13; ++step) edit_and_continue();
  keys.Type("#\x01#\x05#");  // a mask typed with control characters in it
  keys.Push(key::Enter);
  keys.Push({"\x01", key::Enter});
  edit_and_continue();
  keys.Push({key::Enter, "x"});  // "Y" kept: a second string trial
  keys.Type("9.9");
  keys.Push(key::Enter);
  edit_and_continue();
  try {
    // The script is meant to run out, so ScriptExhausted is the expected end; the checks use the
    // screens recorded up to then.
    RunProgram(console, [](Console& c) { RunDemo(c); });
  } catch (const ScriptExhausted&) {
  }
  // Guards against an empty check. `edits` has 18 characters, so the thirteen presets alone must
  // account for more than 234 recorded waits; a program that stopped early would fail here.
  ASSERT_GT(keys.snapshots().size(), 13u * edits.size());
  for (std::size_t i = 0; i < keys.snapshots().size(); ++i) {
    for (const Cell& cell : keys.snapshots()[i].screen.cells()) {
      // Every recorded screen is searched, not just the last, because a control character could
      // appear while a field is being edited and be overwritten later.
      ASSERT_GE(cell.code, 32) << "at wait " << i;
    }
  }
}

}  // namespace
}  // namespace maskfield
