/*
 * Drives a ChoiceField directly with keys and clicks, without a console, and checks which entry of
 * its list is current and how each key was received. Keys move the choice through the list, end
 * the edit or are refused, and a list the field cannot use makes the constructor throw.
 */
#include <maskfield/field/choice_field.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <maskfield/console/key.hpp>

namespace maskfield {
namespace {

const std::vector<std::string> kSizes = {"Small", "Medium", "Large", "Mini"};

TEST(ChoiceFieldTest, CyclesWithTheCursorKeysAndSpace) {
  ChoiceField field(kSizes, "", {}, ExitKeys::All());
  EXPECT_EQ(field.Text(), "Small");
  EXPECT_EQ(field.Shown(), "Small ");  // as wide as "Medium"
  EXPECT_EQ(field.mask(), "######");
  struct Step {
    Key key;
    std::string text;
  };
  // The list wraps at both ends: a space on Mini, the last entry, gives Small, and Left on Small
  // gives Mini again.
  const Step steps[] = {{NamedKey::Right, "Medium"},
                        {" ", "Large"},
                        {" ", "Mini"},
                        {" ", "Small"},
                        {NamedKey::Left, "Mini"},
                        {NamedKey::Home, "Small"},
                        {NamedKey::End, "Mini"}};
  for (const Step& step : steps) {
    const KeyOutcome outcome = field.HandleKey(step.key);
    EXPECT_EQ(outcome.effect, KeyEffect::Taken);
    EXPECT_EQ(field.Text(), step.text);
  }
}

TEST(ChoiceFieldTest, ALetterJumpsToTheNextChoiceThatStartsWithIt) {
  ChoiceField field(kSizes, "Medium");
  // The search ignores case, starts after the current choice and wraps. From Medium it passes
  // Large and finds Mini; from Mini it passes Small and comes back to Medium.
  field.HandleKey("m");
  EXPECT_EQ(field.Text(), "Mini");
  field.HandleKey("M");
  EXPECT_EQ(field.Text(), "Medium");
  EXPECT_EQ(field.HandleKey("x").effect, KeyEffect::Refused);
  EXPECT_EQ(field.Text(), "Medium");
}

TEST(ChoiceFieldTest, EscRestoresAndTheExitKeysEnd) {
  ChoiceField field(kSizes, "Large");
  // Moves to Mini first, so that Esc has a change to undo.
  field.HandleKey(NamedKey::Right);
  const KeyOutcome outcome = field.HandleKey(NamedKey::Esc);
  EXPECT_EQ(outcome.effect, KeyEffect::Ended);
  EXPECT_EQ(outcome.exit_key, ExitKey::Esc);
  EXPECT_EQ(field.Text(), "Large");
}

TEST(ChoiceFieldTest, AToggleIsAChoiceOfTwoThatAClickFlips) {
  ChoiceField toggle({"[ ]", "[x]"});
  EXPECT_TRUE(toggle.Click(1).changed);
  EXPECT_EQ(toggle.Text(), "[x]");
  toggle.HandleKey(" ");
  EXPECT_EQ(toggle.Text(), "[ ]");
}

TEST(ChoiceFieldTest, RefusesListsItCannotShow) {
  EXPECT_THROW(ChoiceField({}), std::invalid_argument);
  EXPECT_THROW(ChoiceField({"A", ""}), std::invalid_argument);
  // A repeated entry is refused even when the two are not neighbours.
  EXPECT_THROW(ChoiceField({"A", "B", "A"}), std::invalid_argument);
  EXPECT_THROW(ChoiceField({"A", "\xff"}), std::invalid_argument);  // not UTF-8
  EXPECT_THROW(ChoiceField({"A", "B\tC"}), std::invalid_argument);  // a control character
  EXPECT_THROW(ChoiceField({"A", "B"}, "C"), std::invalid_argument);
}

}  // namespace
}  // namespace maskfield
