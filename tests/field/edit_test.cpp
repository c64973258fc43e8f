#include <maskfield/field/edit.hpp>

#include <stdexcept>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RowText;

enum class Editor { String, Number };

class EditTest : public ::testing::Test {
 protected:
  EditResult Edit(Editor editor, std::string_view value, std::string_view mask,
                  const std::vector<std::string>& keys, const StringFieldOptions& options = {},
                  ExitKeys exit_keys = kEditExitKeys) {
    for (const std::string& k : keys) backend_.Push(k);
    console_.PlaceCursor(5, 10);
    return editor == Editor::String
               ? EditString(console_, value, mask, options, exit_keys)
               : EditNumber(console_, value, mask,
                            {.first_key_clears = options.first_key_clears, .blank = options.blank},
                            exit_keys);
  }

  HeadlessBackend backend_;
  Console console_{backend_};
};

TEST_F(EditTest, StringEditReturnsDataFormattedValueAndExitKey) {
  const EditResult result =
      Edit(Editor::String, "5550142233", "(999) 999-9999", {key::Right, "1", key::Enter});
  EXPECT_EQ(result.text, "5150142233");
  EXPECT_EQ(result.formatted, "(515) 014-2233");
  EXPECT_EQ(result.exit_key, ExitKey::Enter);
  // The field was drawn where the cursor stood and stays there after the edit, in 15 on 1.
  EXPECT_EQ(RowText(console_, 5, 10, 23), "(515) 014-2233");
  EXPECT_EQ(console_.screen().at(5, 10).fore, 15);
  EXPECT_EQ(console_.screen().at(5, 10).back, 1);
  EXPECT_FALSE(console_.screen().cursor.visible);
}

TEST_F(EditTest, LetterCaseAppliesToTypedLettersOnly) {
  struct Case {
    LetterCase letter_case;
    std::string expected;
  };
  for (const Case& c : {Case{LetterCase::AsTyped, "xYz"}, Case{LetterCase::Upper, "XYZ"},
                        Case{LetterCase::Lower, "xyz"}}) {
    StringFieldOptions options;
    options.letter_case = c.letter_case;
    // The preset "Q" keeps its case; the letters typed after it go through the case mode.
    const EditResult result =
        Edit(Editor::String, "Q", "@@@@", {key::Right, "x", "Y", "z", key::Enter}, options);
    EXPECT_EQ(result.text, "Q" + c.expected) << int(c.letter_case);
  }
}

TEST_F(EditTest, NumberEditReturnsTheNumberAndLeavesTheValueArgument) {
  EditResult result = Edit(Editor::Number, "123.4500", "99999.99", {key::Enter});
  EXPECT_EQ(result.text, "123.45");
  EXPECT_EQ(result.formatted, "123.45");
  EXPECT_EQ(RowText(console_, 5, 10, 17), "  123.45");

  // Without a point the value argument keeps the field as shown, blanks on the left.
  result = Edit(Editor::Number, "", "9999999", {"-", "5", key::Enter});
  EXPECT_EQ(result.text, "-5");
  EXPECT_EQ(result.formatted, "     -5");
}

// Each key of the set reaches the editor's own flag, for both editors, whose flags stand at
// different places; a key outside the set does not end the edit.
TEST_F(EditTest, EveryExitKeyOfTheSetEndsTheEditAndNoOther) {
  struct ExitKeyText {
    ExitKey exit_key;
    std::string text;
  };
  const std::vector<ExitKeyText> keys = {{ExitKey::Up, key::Up},       {ExitKey::PgUp, key::PgUp},
                                         {ExitKey::Down, key::Down},   {ExitKey::PgDn, key::PgDn},
                                         {ExitKey::Enter, key::Enter}, {ExitKey::Tab, key::Tab},
                                         {ExitKey::Esc, key::Esc}};
  for (Editor editor : {Editor::String, Editor::Number}) {
    for (const ExitKeyText& wanted : keys) {
      std::vector<std::string> script;
      for (const ExitKeyText& other : keys) {
        if (other.exit_key != wanted.exit_key) script.push_back(other.text);
      }
      script.push_back(wanted.text);
      const EditResult result = Edit(editor, "12", "99999", script, {}, {wanted.exit_key});
      EXPECT_EQ(result.exit_key, wanted.exit_key)
          << (editor == Editor::String ? "EditString " : "EditNumber ") << int(wanted.exit_key);
      EXPECT_EQ(backend_.pending(), 0u) << "the edit ended before its exit key";
      backend_.DiscardPendingKeys();
    }
  }
}

TEST_F(EditTest, EscByDefaultEndsTheEditWithTheValueAsFirstShown) {
  EditResult result = Edit(Editor::String, "AB", "####", {"X", "Y", key::Esc});
  EXPECT_EQ(result.exit_key, ExitKey::Esc);
  EXPECT_EQ(result.text, "AB");

  result = Edit(Editor::Number, "44", "999.99", {"7", key::Esc});
  EXPECT_EQ(result.exit_key, ExitKey::Esc);
  EXPECT_EQ(result.text, "44.00");
}

// Both would leave the user typing blind or waiting for nothing; neither draws anything.
TEST_F(EditTest, AMaskWithoutADataPositionAndAFieldOffItsRowAreRefused) {
  for (const char* mask : {"", "(--)"}) {
    EXPECT_THROW(Edit(Editor::String, "", mask, {key::Enter}), std::invalid_argument) << mask;
  }
  EXPECT_THROW(Edit(Editor::Number, "", "--", {key::Enter}), std::invalid_argument);
  const ScreenModel before = console_.screen();
  console_.PlaceCursor(5, 70);
  EXPECT_THROW(EditString(console_, "", "(999) 999-9999"), std::invalid_argument);
  EXPECT_THROW(EditNumber(console_, "", "999999999.99"), std::invalid_argument);
  EXPECT_EQ(console_.screen().cells(), before.cells());
  // The last column that leaves room for the whole field is fine.
  backend_.DiscardPendingKeys();
  backend_.Push(key::Enter);
  console_.PlaceCursor(5, 67);
  EXPECT_EQ(EditString(console_, "5", "(999) 999-9999").exit_key, ExitKey::Enter);
}

}  // namespace
}  // namespace maskfield
