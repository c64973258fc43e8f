#include <maskfield/console/code_page.hpp>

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
    const Conversion there = Cp437FromUtf8(c.utf8);
    EXPECT_TRUE(there.ok()) << c.utf8 << ": " << there.error;
    EXPECT_EQ(there.text, c.cp437);
    const Conversion back = Utf8FromCp437(there.text);
    EXPECT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.text, c.utf8);
  }
}

TEST(CodePage, RefusesWhatItLacksAndNamesIt) {
  EXPECT_EQ(Cp437FromUtf8("ok €").error,
            "the character U+20AC '€' at byte 4 cannot be shown on this screen");
  EXPECT_EQ(Cp437FromUtf8("a\tb").error,
            "the character U+0009 at byte 2 cannot be shown on this screen");
  EXPECT_EQ(Cp437FromUtf8("ab\xc3").error, "invalid UTF-8 at byte 3");
  EXPECT_EQ(Cp437FromUtf8("\xc0\xaf").error, "invalid UTF-8 at byte 1");      // overlong "/"
  EXPECT_EQ(Cp437FromUtf8("\xed\xa0\x80").error, "invalid UTF-8 at byte 1");  // a surrogate
  // Code 255 is the masks' blank marker, and the control codes are keys, not characters.
  EXPECT_FALSE(Utf8FromCp437("a\xff").ok());
  EXPECT_FALSE(Utf8FromCp437("\x05").ok());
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
