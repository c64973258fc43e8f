// A string field's history (Ctrl-P, Ctrl-N, and Up and Down when asked) and suggestions (the rest
// shown dim after the typed text, taken with Right).

#include <maskfield/field/string_field.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/field/suggestions.hpp>

#include "support/screen_text.hpp"

namespace maskfield {
namespace {

const Key kCtrlP = Key::Character(0x10);
const Key kCtrlN = Key::Character(0x0E);

void Type(Field& field, std::string_view text) {
  for (char c : text) field.HandleKey(Key::Character(char32_t(c)));
}

TEST(StringFieldHistoryTest, StepsThroughEarlierValuesKeepingTheDraft) {
  StringField field(std::string(10, '#'), "", {.history = {"one", "two"}}, {}, ExitKeys::All());
  Type(field, "dr");
  EXPECT_EQ(field.HandleKey(kCtrlP).effect, KeyEffect::Taken);
  EXPECT_EQ(field.Text(), "two");
  field.HandleKey(kCtrlP);
  EXPECT_EQ(field.Text(), "one");
  EXPECT_EQ(field.HandleKey(kCtrlP).effect, KeyEffect::NoMeaning);
  field.HandleKey(kCtrlN);
  field.HandleKey(kCtrlN);
  EXPECT_EQ(field.Text(), "dr");
  EXPECT_EQ(field.View().cursor.offset, 2);  // after the text shown
  EXPECT_EQ(field.HandleKey(kCtrlN).effect, KeyEffect::NoMeaning);
  // Up and Down end the edit unless asked to step.
  EXPECT_EQ(field.HandleKey(NamedKey::Up).effect, KeyEffect::Ended);
  StringField arrows(std::string(10, '#'), "", {.history = {"one"}, .history_on_arrows = true}, {},
                     ExitKeys::All());
  EXPECT_EQ(arrows.HandleKey(NamedKey::Up).effect, KeyEffect::Taken);
  EXPECT_EQ(arrows.Text(), "one");
  EXPECT_EQ(arrows.HandleKey(NamedKey::Down).effect, KeyEffect::Taken);
  EXPECT_EQ(arrows.Text(), "");
  // A secret field steps through nothing.
  StringField secret("####", "", {.secret = U'*', .history = {"1234"}});
  EXPECT_NE(secret.HandleKey(kCtrlP).effect, KeyEffect::Taken);
  EXPECT_EQ(secret.Text(), "");
}

TEST(StringFieldSuggestionsTest, TheRestShowsAfterTheCursorAndRightTakesIt) {
  StringField field(std::string(10, '#'), "", {.suggest = SuggestFrom({"Prague", "Paris"})});
  Type(field, "pa");
  FieldView view = field.View();
  EXPECT_EQ(view.text, "paris     ");
  EXPECT_EQ(view.cursor.offset, 2);
  EXPECT_EQ(view.span.offset, 2);
  EXPECT_EQ(view.span.columns, 3);
  EXPECT_EQ(view.span.colours.fore, 8);
  EXPECT_EQ(field.Text(), "pa");  // shown, not yet taken
  EXPECT_EQ(field.HandleKey(NamedKey::Right).effect, KeyEffect::Taken);
  EXPECT_EQ(field.Text(), "paris");
  EXPECT_EQ(field.View().span.columns, 0);
  // Away from the end of the typed text, Right moves the cursor.
  StringField moved(std::string(10, '#'), "", {.suggest = SuggestFrom({"Paris"})});
  Type(moved, "Pa");
  moved.HandleKey(NamedKey::Left);
  EXPECT_EQ(moved.View().span.columns, 0);
  moved.HandleKey(NamedKey::Right);
  EXPECT_EQ(moved.Text(), "Pa");
  // What does not fit is cut at the field's end.
  StringField narrow("####", "", {.suggest = SuggestFrom({"Prague"})});
  Type(narrow, "Pr");
  EXPECT_EQ(narrow.View().text, "Prag");
  narrow.HandleKey(NamedKey::Right);
  EXPECT_EQ(narrow.Text(), "Prag");
}

TEST(StringFieldSuggestionsTest, AFormDrawsTheRestInItsOwnColours) {
  HeadlessBackend backend;
  Console console(backend);
  Form form({.first_row = 2, .message_row = 0});
  form.Add({.name = "city",
            .label = "City",
            .field = std::make_unique<StringField>(
                std::string(10, '#'), "", StringFieldOptions{.suggest = SuggestFrom({"Porto"})},
                FieldOptions{.colours = {15, 1}})});
  form.Start();
  form.HandleKey(Key("P"));
  form.Draw(console);
  EXPECT_EQ(testing::RowText(console, 2, 1, 15), "City Porto     ");
  EXPECT_EQ(console.screen().at(2, 6).fore, 15);
  EXPECT_EQ(console.screen().at(2, 7).fore, 8);
  EXPECT_EQ(console.screen().at(2, 10).fore, 8);
  EXPECT_EQ(console.screen().at(2, 11).fore, 15);
}

}  // namespace
}  // namespace maskfield
