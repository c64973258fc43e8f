// EditString and EditNumber speak UTF-8 and take every option of a field.
#include <maskfield/field/edit.hpp>

#include <stdexcept>

#include <gtest/gtest.h>

#include <string>

#include <maskfield/console/console.hpp>
#include <maskfield/console/errors.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RowText;

const std::string kE = "\x82";  // é in code page 437, as the terminal delivers it

class EditUtf8Test : public ::testing::Test {
 protected:
  EditUtf8Test() { console_.PlaceCursor(3, 10); }
  HeadlessBackend keys_;
  Console console_{keys_};
};

TEST_F(EditUtf8Test, APresetShowsInTheCodePageAndComesBackAsItWas) {
  keys_.Push(key::Enter);
  const EditResult result = EditString(console_, "José", "########");
  EXPECT_EQ(RowText(console_, 3, 10, 17), "Jos\x82    ");
  EXPECT_EQ(result.text, "José");
  EXPECT_EQ(result.formatted, "José    ");
}

TEST_F(EditUtf8Test, TypedCharactersOfTheCodePageGoIntoFreePositions) {
  // Ins: a free-text field starts inserting, and here £ is typed over the "J".
  keys_.Push({key::Ins, key::End, kE, key::Home, "\x9c", key::Enter});
  const EditResult result = EditString(console_, "José", "#####");
  EXPECT_EQ(result.text, "£oséé");
}

TEST_F(EditUtf8Test, MasksAndNumbersToo) {
  keys_.Push({"5", key::Enter});
  EXPECT_EQ(EditString(console_, "", "Prix ±#").formatted, "Prix ±5");
  keys_.Push(key::Enter);
  EXPECT_EQ(EditNumber(console_, "12.5", "999.99").text, "12.50");
}

TEST_F(EditUtf8Test, AnUntouchedNumberIsEmptyInBothResults) {
  keys_.Push(key::Enter);
  const EditResult result = EditNumber(console_, "", "999.99");
  EXPECT_EQ(result.text, "");
  EXPECT_EQ(result.formatted, "");
}

TEST_F(EditUtf8Test, ACharacterTheScreenCannotShowIsRefusedByName) {
  try {
    EditString(console_, "5 \u202e", "####");  // it would reorder the text after it
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("U+202E"), std::string::npos) << message;
    EXPECT_NE(message.find("value"), std::string::npos) << message;
  }
  EXPECT_THROW(EditNumber(console_, "", "99\u202e"), std::invalid_argument);  // in the mask
  EXPECT_THROW(EditString(console_, "\xc3", "##"), std::invalid_argument);    // not UTF-8
  // Control characters of the caller's text are shown, not sent, in the message.
  try {
    EditString(console_, "\x1b[2J\xc2\x9b", "####");
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
    EXPECT_EQ(message.find("\xc2\x9b"), std::string::npos) << message;
    EXPECT_NE(message.find("\\x1b[2J\\xc2\\x9b"), std::string::npos) << message;
  }
  EXPECT_EQ(keys_.waits(), 0) << "refused before the edit began";
}

// A field on a black-on-grey screen is left there in colours of the caller's choosing.
TEST_F(EditUtf8Test, ColoursWhileEditedAndAfter) {
  keys_.Push({"7", key::Enter});
  EditString(console_, "", "###", {.blank = U'_'}, kEditExitKeys,
             {.colours = Colours{14, 4}, .done_colours = Colours{0, 7}});
  EXPECT_EQ(RowText(console_, 3, 10, 12), "7  ");
  EXPECT_EQ(console_.screen().at(3, 10).fore, 0);
  EXPECT_EQ(console_.screen().at(3, 10).back, 7);
  EXPECT_EQ(console_.fore(), 0);
  EXPECT_EQ(console_.back(), 7);
}

}  // namespace
}  // namespace maskfield
