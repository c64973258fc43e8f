/*
 * Checks the row of tick boxes without a form or console: keys go in, and an outcome, a cursor
 * index and the chosen list come out. ShownIn then cuts the row to a number of columns around the
 * cursor, with "<" and ">" marking what is hidden. The last tests cover the constructor's refusals
 * and the count check that validators build on.
 */
#include <maskfield/field/multi_choice_row.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace maskfield {
namespace {

using Outcome = MultiChoiceRow::Outcome;

TEST(MultiChoiceRowTest, MovesTogglesAndJumpsByFirstLetter) {
  MultiChoiceRow row({"Red", "Green", "Blue", "gold", "Šedá"}, {"Red"});
  struct Step {
    Key key;
    Outcome outcome;
    std::size_t cursor;
    std::vector<std::string> chosen;
  };
  // The steps share one row, so each starts where the one before left off. Arrows stop at the
  // ends, while a letter searches onward from the cursor and wraps: "G" goes from Blue to gold,
  // then "g" round to Green. Chosen keeps the list's order, not the order of ticking, so Green
  // ticked after Blue still comes between Red and Blue.
  const Step steps[] = {
      {NamedKey::Left, Outcome::NoMeaning, 0, {"Red"}},
      {NamedKey::Right, Outcome::Moved, 1, {"Red"}},
      {NamedKey::Right, Outcome::Moved, 2, {"Red"}},
      {" ", Outcome::Toggled, 2, {"Red", "Blue"}},
      {"G", Outcome::Moved, 3, {"Red", "Blue"}},  // the next starting with g, either case
      {"g", Outcome::Moved, 1, {"Red", "Blue"}},  // round the list
      {" ", Outcome::Toggled, 1, {"Red", "Green", "Blue"}},
      {" ", Outcome::Toggled, 1, {"Red", "Blue"}},
      {Key::Character(U'š'), Outcome::Moved, 4, {"Red", "Blue"}},
      {NamedKey::Right, Outcome::NoMeaning, 4, {"Red", "Blue"}},
      {NamedKey::Home, Outcome::Moved, 0, {"Red", "Blue"}},
      {" ", Outcome::Toggled, 0, {"Blue"}},
      {NamedKey::End, Outcome::Moved, 4, {"Blue"}},
      {"z", Outcome::NoMeaning, 4, {"Blue"}},
      {NamedKey::Enter, Outcome::NoMeaning, 4, {"Blue"}},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(row.HandleKey(step.key), step.outcome) << step.key.KeyText();
    EXPECT_EQ(row.cursor(), step.cursor) << step.key.KeyText();
    EXPECT_EQ(row.Chosen(), step.chosen) << step.key.KeyText();
  }
}

TEST(MultiChoiceRowTest, AWideRowScrollsToTheCursor) {
  MultiChoiceRow row({"Red", "Green", "Blue"}, {"Red", "Blue"});
  EXPECT_EQ(row.Width(), 28);
  // Room beyond the row's 28 columns is filled with blanks at the right, here two. The cursor's 1
  // is the column inside the first pair of brackets.
  MultiChoiceRow::Shown shown = row.ShownIn(30);
  EXPECT_EQ(shown.text, "[x] Red  [ ] Green  [x] Blue  ");
  EXPECT_EQ(shown.cursor, 1);
  EXPECT_FALSE(shown.more_left || shown.more_right);
  shown = row.ShownIn(12);
  EXPECT_EQ(shown.text, "[x] Red  [ >");
  row.HandleKey(NamedKey::End);
  // The "<" takes one of the twelve columns, which leaves eleven for the end of the row: the last
  // letter of Green, the gap and Blue.
  shown = row.ShownIn(12);
  EXPECT_EQ(shown.text, "<n  [x] Blue");
  EXPECT_EQ(shown.cursor, 5);
  EXPECT_TRUE(shown.more_left);
  EXPECT_FALSE(shown.more_right);
}

TEST(MultiChoiceRowTest, AWideCharacterCutByAnEndShowsAsBlanks) {
  MultiChoiceRow row({"李小龍", "Ab"});
  // "[ ] 李小龍  [ ] Ab": 22 columns; in 9 the 龍 is cut after its first column.
  EXPECT_EQ(row.ShownIn(9).text, "[ ] 李小>");
  // Seven columns remain beside the ">". The first six hold "[ ] 李", and 小 needs two, so a blank
  // stands in the seventh.
  EXPECT_EQ(row.ShownIn(8).text, "[ ] 李 >");
  row.HandleKey(NamedKey::Right);
  EXPECT_EQ(row.ShownIn(8).text, "< [ ] Ab");
  // With ASCII alone in view, bytes and columns agree, so the size confirms that the text fills
  // the room exactly.
  EXPECT_EQ(row.ShownIn(8).text.size(), 8u);
}

TEST(MultiChoiceRowTest, RefusesWhatCannotBeAChoice) {
  using Choices = std::vector<std::string>;
  // Refused in turn: no choices at all, an empty choice, a duplicate, a control character, and a
  // preset that is not among the choices.
  EXPECT_THROW(MultiChoiceRow(Choices{}), std::invalid_argument);
  EXPECT_THROW(MultiChoiceRow(Choices{"A", ""}), std::invalid_argument);
  EXPECT_THROW(MultiChoiceRow(Choices{"A", "A"}), std::invalid_argument);
  EXPECT_THROW(MultiChoiceRow(Choices{"A\x1b"}), std::invalid_argument);
  EXPECT_THROW(MultiChoiceRow(Choices{"A", "B"}, {"C"}), std::invalid_argument);
}

TEST(MultiChoiceRowTest, CountsAsChecks) {
  // The arguments after the label are the count, the least and the most. Both limits are
  // inclusive, so 2 chosen passes 2 to 2, and a limit of nullopt is not checked.
  EXPECT_EQ(ChosenCountFault("Colours", 1, 2, std::nullopt), "Colours needs at least 2 chosen.");
  EXPECT_EQ(ChosenCountFault("Colours", 4, 1, 3), "Colours takes at most 3 chosen.");
  EXPECT_EQ(ChosenCountFault("Colours", 2, 2, 2), std::nullopt);
  EXPECT_EQ(ChosenCountFault("Colours", 0, std::nullopt, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace maskfield
