/*
 * Drives a multiple-choice field both inside a Form on a headless console and on its own. In the
 * form, keys reach the field first, and the validator looks at the number chosen only when Enter
 * asks to submit. On its own, the field shows how its exit keys, its restore on Esc and its
 * scrolling work without a form.
 */
#include <maskfield/field/multi_choice_field.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/form.hpp>

#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using Chosen = std::vector<std::string>;

TEST(MultiChoiceFieldTest, ChoosesInAFormAndReturnsTheChosenJoined) {
  HeadlessBackend backend;
  Console console(backend);
  Form form({.first_row = 2, .message_row = 4});
  form.Add(
      {.name = "c",
       .label = "Colours",
       .field = std::make_unique<MultiChoiceField>(Chosen{"Red", "Green", "Blue"}, Chosen{"Red"}),
       .validator = ChosenCount(1, 2)});
  // Two Rights pass Green, the blank ticks Blue beside the preset Red, and Enter submits a count
  // of 2, the upper limit.
  backend.Push({key::Right, key::Right, " ", key::Enter});
  const FormResult result = form.Run(console);
  ASSERT_TRUE(result.submitted);
  EXPECT_EQ(result.find("c")->text, "Red,Blue");
  EXPECT_EQ(testing::RowText(console, 2, 1, 36), "Colours [x] Red  [ ] Green  [x] Blue");
  const auto& field = dynamic_cast<const MultiChoiceField&>(form.field(0));
  EXPECT_EQ(field.Chosen(), (Chosen{"Red", "Blue"}));
}

TEST(MultiChoiceFieldTest, CountsAreChecksAndEscBringsBackTheChosen) {
  HeadlessBackend backend;
  Console console(backend);
  Form form({.first_row = 2, .message_row = 4});
  form.Add({.name = "c",
            .label = "Colours",
            .field = std::make_unique<MultiChoiceField>(Chosen{"Red", "Green", "Blue", "A,B"}),
            .validator = ChosenCount(1, 2)});
  form.Start();
  form.HandleKey(key::Enter);
  EXPECT_EQ(form.state(), FormState::Editing);
  EXPECT_EQ(form.message(), "Colours needs at least 1 chosen.");
  // The comma inside the choice "A,B" comes back escaped, so that it can be told from the commas
  // that join the choices.
  for (Key key : {Key(" "), Key(NamedKey::End), Key(" ")}) form.HandleKey(key);
  EXPECT_EQ(form.Result().find("c")->text, "Red,A\\,B");
  // Left lands on Blue, and ticking it makes three. The field takes the third tick; only the Enter
  // after it meets the limit.
  form.HandleKey(NamedKey::Left);
  form.HandleKey(" ");
  form.HandleKey(key::Enter);
  EXPECT_EQ(form.message(), "Colours takes at most 2 chosen.");
  // Esc both ends this field and undoes its edits: Red ticked and Green cleared go back to the
  // preset Green.
  MultiChoiceField alone(Chosen{"Red", "Green"}, Chosen{"Green"}, {}, 0, ExitKeys::All());
  alone.HandleKey(" ");
  alone.HandleKey(NamedKey::Right);
  alone.HandleKey(" ");
  EXPECT_EQ(alone.Text(), "Red");
  EXPECT_EQ(alone.HandleKey(NamedKey::Esc).effect, KeyEffect::Ended);
  EXPECT_EQ(alone.Text(), "Green");
  EXPECT_EQ(alone.HandleKey("x").effect, KeyEffect::NoMeaning);  // ended
}

TEST(MultiChoiceFieldTest, ARoomNarrowerThanTheRowScrolls) {
  MultiChoiceField field(Chosen{"Red", "Green", "Blue"}, {}, {}, 12);
  EXPECT_EQ(field.width(), 12);
  EXPECT_EQ(field.View().text, "[ ] Red  [ >");
  EXPECT_EQ(field.HandleKey("b").effect, KeyEffect::Taken);
  EXPECT_EQ(field.View().text, "<n  [ ] Blue");
  // Offset 5 lies between Blue's brackets, after the "<", the tail of Green, two blanks and "[".
  EXPECT_EQ(field.View().cursor.offset, 5);
  // A letter that begins no choice is refused here, where the row beneath reports it as having no
  // meaning.
  EXPECT_EQ(field.HandleKey("z").effect, KeyEffect::Refused);
  EXPECT_THROW(MultiChoiceField(Chosen{"Red"}, {}, {}, -1), std::invalid_argument);
}

}  // namespace
}  // namespace maskfield
