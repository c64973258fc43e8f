#include <maskfield/field/mask.hpp>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace maskfield {
namespace {

// The text with every "^" turned into the blank marker, so that markers read in place.
std::string Marked(std::string text) {
  for (char& c : text) {
    if (c == '^') c = kBlankMarker;
  }
  return text;
}

TEST(LiteralSet, KeepsEveryNonPlaceholderInOrderWithRepeats) {
  EXPECT_EQ(LiteralSet("(999) 999-9999"), "() -");
  EXPECT_EQ(LiteralSet("99/99/99"), "//");
  EXPECT_EQ(LiteralSet("~@0123456789#*|"), "");
  EXPECT_EQ(LiteralSet(""), "");
  EXPECT_EQ(LiteralSet("a!b\xff"), "a!b\xff");
}

struct FormatCase {
  std::string value;
  std::string mask;
  std::string formatted;
};
// A failing case shows its texts, not its bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.value) << " in " << ::testing::PrintToString(c.mask);
}

class ApplyFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ApplyFormatTest, LaysValueIntoMaskAndRewritesTheCallersValue) {
  std::string value = GetParam().value;
  EXPECT_EQ(ApplyFormat(value, GetParam().mask), GetParam().formatted);
  EXPECT_EQ(value, GetParam().formatted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyFormatTest,
    ::testing::Values(
        FormatCase{"5550142233", "(999) 999-9999", "(555) 014-2233"},
        FormatCase{"5550199", " 999-9999  seven digit phone", " 555-0199  seven digit phone"},
        // A longer source loses its end.
        FormatCase{"5550142233", " 999-9999  seven digit phone", " 555-0142  seven digit phone"},
        FormatCase{"A124444", "ACC NO: @99-9999", "ACC NO: A12-4444"},
        // A shorter source leaves blanks; the M and F of the prompt are literals.
        FormatCase{"", "Enter Male or Female ? (M/F):|", "Enter Male or Female ? (M/F): "},
        FormatCase{"12", "99/99", "12/  "},
        // An already formatted value is laid in again as data.
        FormatCase{"(555) 014-2233", "(999) 999-9999", "((55) 5) -014-"},
        // Markers are data like any other character.
        FormatCase{Marked("1^2"), "999", Marked("1^2")}, FormatCase{"anything", "", ""},
        FormatCase{"anything", "no data here", "no data here"}));

TEST(StripChar, RemovesOnlyWithAOneCharacterPattern) {
  EXPECT_EQ(StripChar("03-09-", "-"), "0309");
  EXPECT_EQ(StripChar("a-b-c", ""), "a-b-c");
  EXPECT_EQ(StripChar("a--b", "--"), "a--b");
  EXPECT_EQ(StripChar("", "-"), "");
  EXPECT_EQ(StripChar(Marked("^1^^2^"), Marked("^")), "12");
}

TEST(UnformatField, TakesDataPositionsTrimmedAndWithoutMarkers) {
  EXPECT_EQ(UnformatField("(555) 014-2233", "(999) 999-9999"), "5550142233");
  // Inner blanks stay, only the ends are trimmed.
  EXPECT_EQ(UnformatField("( 55)  1 -22  ", "(999) 999-9999"), "55 1 22");
  // Marked data positions are left out; a blank beside a marker stays.
  EXPECT_EQ(UnformatField(Marked("(^55)  ^4-2 ^^"), "(999) 999-9999"), "55 42");
  // Literal positions are skipped whatever they hold.
  EXPECT_EQ(UnformatField("x12y34", "(99)99"), "1234");
}

TEST(UnformatField, MaskLongerThanValueGivesEmpty) {
  EXPECT_EQ(UnformatField("(555) 014-223", "(999) 999-9999"), "");
  // A longer value is read over the mask's length only.
  EXPECT_EQ(UnformatField("12/34extra", "99/99"), "1234");
}

// Each row: mask character, the keys it accepts, the keys it rejects.
struct AcceptCase {
  char mask_char;
  std::string accepted;
  std::string rejected;
};
void PrintTo(const AcceptCase& c, std::ostream* out) {
  *out << "mask " << ::testing::PrintToString(c.mask_char);
}

class AcceptsTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptsTest, AcceptsAndRejects) {
  const auto& c = GetParam();
  for (char key : c.accepted) {
    EXPECT_TRUE(Accepts(static_cast<unsigned char>(key), c.mask_char))
        << "mask '" << c.mask_char << "' key code " << int(static_cast<unsigned char>(key));
  }
  for (char key : c.rejected) {
    EXPECT_FALSE(Accepts(static_cast<unsigned char>(key), c.mask_char))
        << "mask '" << c.mask_char << "' key code " << int(static_cast<unsigned char>(key));
  }
}

INSTANTIATE_TEST_SUITE_P(
    ByPlaceholder, AcceptsTest,
    ::testing::Values(
        // A digit is the highest code allowed: space and "!".."/" pass too, and Backspace.
        AcceptCase{'1', " !-./01\b", "29aA\x7f"}, AcceptCase{'0', " /0\b", "1"},
        AcceptCase{'9', "0123456789 ", "aAzZ:@\x7f\xff"},
        AcceptCase{'@', "aqzAQZ \b", "09!@[`{\x7f\xe1"}, AcceptCase{'*', "yYnN ", "xX1\b"},
        AcceptCase{'|', "mMfF ", "yN1\b"}, AcceptCase{'~', "", " a1\b\r\x7f"},
        AcceptCase{'#', std::string(" a1~\b\x01\x7f\xff") + '\0', ""},
        // Literal mask characters take nothing.
        AcceptCase{'(', "", " (9a\b"}, AcceptCase{' ', "", " a1"}));

}  // namespace
}  // namespace maskfield
