#include <maskfield/console/code_page.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace maskfield {
namespace {

TEST(CodePage, ConvertsBothWaysForTheCharactersItHas) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  for (const Case& c :
       {Case{"José", "Jos\x82"},
        Case{"Müller £5 ñ",
             "M\x81ller \x9c"
             "5 \xa4"},
        Case{"plain ASCII ~!", "plain ASCII ~!"}, Case{"╔═╗", "\xc9\xcd\xbb"}, Case{"", ""}}) {
    const std::string there = Cp437FromUtf8(c.utf8);
    EXPECT_EQ(there, c.cp437);
    EXPECT_EQ(Utf8FromCp437(there), c.utf8);
  }
}

// The message of the std::invalid_argument that converting `utf8` throws, "" when it converts.
std::string Refusal(std::string_view utf8) {
  try {
    Cp437FromUtf8(utf8);
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "";
}

TEST(CodePage, RefusesWhatItLacksAndNamesIt) {
  EXPECT_EQ(Refusal("ok €"),
            "\"ok €\": the character U+20AC '€' at byte 4 cannot be shown on this screen");
  EXPECT_EQ(Refusal("a\tb"),
            "\"a\\x09b\": the character U+0009 at byte 2 cannot be shown on this screen");
  EXPECT_EQ(Refusal("ab\xc3"), "\"ab\\xc3\": invalid UTF-8 at byte 3");
  EXPECT_EQ(Refusal("\xc0\xaf"), "\"\\xc0\\xaf\": invalid UTF-8 at byte 1");  // overlong "/"
  EXPECT_EQ(Refusal("\xed\xa0\x80"),
            "\"\\xed\\xa0\\x80\": invalid UTF-8 at byte 1");  // a surrogate
  // A C1 control is quoted by its bytes, so that the message cannot act on a terminal.
  EXPECT_EQ(Refusal("x\xc2\x9b"),
            "\"x\\xc2\\x9b\": the character U+009B at byte 2 cannot be shown on this screen");
  // Code 255 is the masks' blank marker, and the control codes are keys, not characters.
  EXPECT_THROW(Utf8FromCp437("a\xff"), std::invalid_argument);
  EXPECT_THROW(Utf8FromCp437("\x05"), std::invalid_argument);
  EXPECT_FALSE(Cp437FromUnicode(0x00A0).has_value());
}

TEST(CodePage, EveryCharacterOfTheUpperHalfComesBack) {
  for (int code = 128; code <= 254; ++code) {
    const auto c = UnicodeFromCp437(static_cast<unsigned char>(code));
    ASSERT_TRUE(c.has_value()) << code;
    EXPECT_EQ(Cp437FromUnicode(*c), code) << code;
  }
}

}  // namespace
}  // namespace maskfield
