#include <gtest/gtest.h>

#include <stdexcept>

#include <maskfield/console/key.hpp>
#include <maskfield/field/string_field.hpp>

namespace maskfield {
namespace {

void Type(StringField& field, std::string_view text) {
  // The cast keeps a byte above 127 from becoming negative where char is signed.
  for (char c : text) field.HandleKey(Key::Character(static_cast<unsigned char>(c)));
}

TEST(SecretFieldTest, ShowsAStandInForEachCharacterAndNeverTheValue) {
  StringField field("99-99", "", {.blank = U'_', .secret = U'*'});
  Type(field, "123");
  // Three of the four places are filled: the mask's literal stays readable and the last place
  // shows the blank.
  EXPECT_EQ(field.View().text, "**-*_");
  EXPECT_EQ(field.View().cursor.offset, 4);
  EXPECT_EQ(field.Text(), "123");  // the program has it
  field.HandleKey(NamedKey::Enter);
  EXPECT_EQ(field.View().text, "**-* ");  // ended, in its done colours
}

TEST(SecretFieldTest, NothingShownHidesEvenHowMuchWasTyped) {
  StringField field("####", "", {.blank = U'_', .secret = U'\0'});
  Type(field, "pin");
  EXPECT_EQ(field.View().text, "____");
  EXPECT_EQ(field.View().cursor.offset, 0);
  // The stand-in takes one column: not a wide character.
  EXPECT_THROW(StringField("##", "", {.secret = U'\u674e'}), std::invalid_argument);
}

TEST(PlaceholderTest, ShowsWhileTheFieldIsEmptyInItsColours) {
  StringField field("(999) 999-9999", "", {.placeholder = "phone number"});
  // Twelve characters are padded to the mask's fourteen columns.
  EXPECT_EQ(field.View().text, "phone number  ");
  EXPECT_EQ(field.View().colours, (Colours{8, kFieldColours.back}));
  Type(field, "4");
  EXPECT_EQ(field.View().text, "(4  )    -    ");
  EXPECT_EQ(field.View().colours, kFieldColours);
  field.HandleKey(NamedKey::Backspace);  // Backspace on the second position blanks it
  field.HandleKey(NamedKey::Backspace);
  field.HandleKey("\x05");  // Ctrl-E: empty again
  EXPECT_EQ(field.View().text, "phone number  ");

  StringField cut("###", "", {.placeholder = "longer", .placeholder_colours = Colours{3, 4}});
  EXPECT_EQ(cut.View().text, "lon");
  EXPECT_EQ(cut.View().colours, (Colours{3, 4}));
}

}  // namespace
}  // namespace maskfield
