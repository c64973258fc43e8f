// A console whose backend sizes it to its screen: the console takes the new size when the resize
// reaches it, and a running form lays itself out again on it.

#include <gtest/gtest.h>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/field/validators.hpp>

namespace maskfield {
namespace {

TEST(ConsoleResize, TheConsoleTakesTheSizeWithTheKeyAndKeepsItsTopLeft) {
  HeadlessBackend keys;
  keys.PushResize(30, 100);
  keys.Push("x");
  Console console(keys);
  console.WriteText("abc");
  EXPECT_EQ(console.WaitForKey(), key::Resized);
  EXPECT_EQ(console.rows(), 30);
  EXPECT_EQ(console.columns(), 100);
  EXPECT_EQ(console.screen().at(1, 2).code, 'b');
  EXPECT_EQ(console.WaitForKey(), "x");
  // A resize is no key the user pressed: discarding the keys keeps it.
  keys.Push("y");
  keys.PushResize(10, 40);
  console.DiscardPendingKeys();
  EXPECT_EQ(console.WaitForKey(), key::Resized);
  EXPECT_EQ(console.columns(), 40);
}

TEST(FormResize, AFormLaysItselfOutAgainOnTheNewScreen) {
  HeadlessBackend keys;
  keys.PushResize(43, 132);
  keys.Push(key::Enter);  // the required field's message, on the last row of the new size
  Console console(keys);
  Form form({.message_row = kLastRow});
  form.Add({.name = "name",
            .label = "Name:",
            .field = std::make_unique<StringField>("######", ""),
            .validator = Required()});
  form.Add({.name = "code", .label = "Code:", .field = std::make_unique<StringField>("999", "")});
  EXPECT_THROW(form.Run(console), ScriptExhausted);
  EXPECT_EQ(console.rows(), 43);
  const ScreenModel& screen = console.screen();
  EXPECT_EQ(screen.at(1, 1).code, 'N');
  EXPECT_EQ(screen.at(43, 1).code, 'N');  // "Name is required"
  EXPECT_EQ(screen.at(25, 1).code, ' ');  // not on the old last row
  // The cells the resize added are in the look the form found, not the field's.
  EXPECT_EQ(screen.at(30, 100).back, screen.at(3, 1).back);
  EXPECT_EQ(screen.at(30, 100).fore, screen.at(3, 1).fore);

  // Smaller again, the fields still fit: typed and submitted there.
  keys.PushResize(5, 20);
  keys.Type("Ada");
  keys.Push({key::Enter, "4", "2", key::Enter});
  const FormResult result = form.Run(console);
  EXPECT_TRUE(result.submitted);
  EXPECT_EQ(result.find("name")->text, "Ada");
  EXPECT_EQ(result.find("code")->text, "42");
  EXPECT_EQ(console.columns(), 20);
}

}  // namespace
}  // namespace maskfield
