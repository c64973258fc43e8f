/*
 * Checks the text functions against tables of inputs and results, mostly at the edges: empty
 * texts, positions just outside a text, zero and negative counts, and bytes above 127. Positions
 * count from 1, and a text is a run of bytes that may contain NUL. Arguments out of range raise a
 * FatalError, which ExpectIllegalCall catches and compares with the name of the function called.
 */
#include <maskfield/console/text.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <maskfield/console/errors.hpp>

namespace maskfield {
namespace {

// Expects the fatal error "Illegal function call" naming `place`.
void ExpectIllegalCall(const std::function<void()>& call, const std::string& place) {
  // An exception of another type is not caught here; it leaves the helper and fails the test by
  // itself.
  try {
    call();
    ADD_FAILURE() << place << ": no fatal error";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message(), "Illegal function call");
    EXPECT_EQ(error.place(), place);
  }
}

TEST(Search, EdgesOfEmptyTextsAndCase) {
  struct Case {
    std::string text, pattern;
    int position;
  };
  // An empty pattern is found at 1, but in an empty text nothing is found, not even the empty
  // pattern. The NUL case gives its lengths explicitly because a string built from a plain literal
  // would stop at the NUL.
  for (const auto& c :
       {Case{"abc", "", 1}, Case{"", "", 0}, Case{"", "b", 0}, Case{"abc", "c", 3},
        Case{"abc", "B", 0}, Case{"abcabc", "ca", 3}, Case{"ab", "abc", 0},
        Case{std::string("a\0b", 3), std::string("\0", 1), 2}, Case{"x\xff", "\xff", 2}}) {
    EXPECT_EQ(Search(c.text, c.pattern), c.position) << c.text << " / " << c.pattern;
  }
}

// A start past the end is no error and gives an empty text; a count larger than what remains is
// cut, so 3 with count 5 gives "c". Without a count the rest of the text is taken.
TEST(Substring, PartsAndPastTheEnd) {
  EXPECT_EQ(Substring("abc", 4, 1), "");
  EXPECT_EQ(Substring("abc", 3, 5), "c");
  EXPECT_EQ(Substring("abc", 2, 0), "");
  EXPECT_EQ(Substring("abc", 2), "bc");
  EXPECT_EQ(Substring("abc", 1, 2), "ab");
  EXPECT_EQ(Substring("", 1), "");
  EXPECT_EQ(Substring("abc", 32767), "");
}

TEST(Substring, StartBelowOneOrNegativeCountIsFatal) {
  ExpectIllegalCall([] { Substring("abc", 0, 1); }, "Substring");
  ExpectIllegalCall([] { Substring("abc", 0); }, "Substring");
  ExpectIllegalCall([] { Substring("abc", 1, -1); }, "Substring");
  // The count is checked even when the start lies past the end.
  ExpectIllegalCall([] { Substring("abc", 9, -1); }, "Substring");
}

TEST(LeftAndRightPart, CountsUpToTheWholeText) {
  EXPECT_EQ(LeftPart("abc", 5), "abc");
  EXPECT_EQ(LeftPart("abc", 2), "ab");
  EXPECT_EQ(LeftPart("abc", 0), "");
  EXPECT_EQ(RightPart("abc", 0), "");
  EXPECT_EQ(RightPart("abc", 2), "bc");
  EXPECT_EQ(RightPart("abc", 3), "abc");
  EXPECT_EQ(RightPart("abc", 5), "abc");
  ExpectIllegalCall([] { LeftPart("abc", -1); }, "LeftPart");
  ExpectIllegalCall([] { RightPart("abc", -1); }, "RightPart");
}

// The number of characters replaced is the smallest of the count, the replacement's length and the
// room from the position to the end. For position 2, "XYZ" and count 5 that is min(5, 3, 2) = 2,
// which gives "aXY".
TEST(OverwriteInPlace, ReplacesWithoutChangingTheLength) {
  struct Case {
    int position;
    std::string replacement;
    int count;
    std::string result;
  };
  for (const auto& c : {Case{3, "XY", 1, "abX"}, Case{1, "XY", 5, "XYc"}, Case{2, "XYZ", 5, "aXY"},
                        Case{1, "", 1, "abc"}, Case{2, "XY", 0, "abc"}, Case{3, "XY", 2, "abX"}}) {
    std::string target = "abc";
    OverwriteInPlace(target, c.position, c.replacement, c.count);
    EXPECT_EQ(target, c.result) << c.position << " " << c.replacement << " " << c.count;
  }
}

// Valid positions run from 1 to the target's length, so an empty target has none and even position
// 1 is fatal. The final check shows that the refused calls left the target as it was.
TEST(OverwriteInPlace, PositionOutsideTheTargetOrNegativeCountIsFatal) {
  std::string target = "abc";
  ExpectIllegalCall([&] { OverwriteInPlace(target, 4, "X", 1); }, "OverwriteInPlace");
  ExpectIllegalCall([&] { OverwriteInPlace(target, 0, "X", 1); }, "OverwriteInPlace");
  ExpectIllegalCall([&] { OverwriteInPlace(target, 1, "X", -1); }, "OverwriteInPlace");
  // An empty replacement does not excuse a bad position.
  ExpectIllegalCall([&] { OverwriteInPlace(target, 4, "", 1); }, "OverwriteInPlace");
  std::string empty;
  ExpectIllegalCall([&] { OverwriteInPlace(empty, 1, "X", 1); }, "OverwriteInPlace");
  EXPECT_EQ(target, "abc");
}

TEST(Trim, SpacesOnlyAtEitherEnd) {
  const std::string text = "  a b  ";
  EXPECT_EQ(TrimLeading(text), "a b  ");
  EXPECT_EQ(TrimTrailing(text), "  a b");
  EXPECT_EQ(Trim(text), "a b");
  for (const std::string blank : {"   ", ""}) {
    EXPECT_EQ(TrimLeading(blank), "");
    EXPECT_EQ(TrimTrailing(blank), "");
    EXPECT_EQ(Trim(blank), "");
  }
  // Tabs and the blank marker are not spaces.
  EXPECT_EQ(Trim("\t a \xff"), "\t a \xff");
}

// The backquote and brace, and the at sign and bracket, are the codes just outside a-z and A-Z, so
// a range that is one too wide fails here. The bytes E1 and C1 differ only in the bit that
// separates the ASCII cases, yet must stay as they are.
TEST(Case, OnlyTheTwentySixLettersChange) {
  EXPECT_EQ(UpperCase("aZ9\xe1"), "AZ9\xe1");
  EXPECT_EQ(LowerCase("aZ9\xc1"), "az9\xc1");
  EXPECT_EQ(UpperCase("`az{"), "`AZ{");
  EXPECT_EQ(LowerCase("@AZ["), "@az[");
}

// Comparing signed chars would put FF below z and 80 below 7F. "10" is lower than "9" because the
// first differing character decides, not the number.
TEST(Compare, ByUnsignedCodeShorterIsLower) {
  struct Case {
    std::string lower, higher;
  };
  for (const auto& c :
       {Case{"ab", "abc"}, Case{"abc", "abd"}, Case{"Z", "a"}, Case{"z", "\xff"}, Case{"10", "9"},
        Case{"", "a"}, Case{"", std::string(1, '\0')}, Case{" ", "!"}, Case{"\x7f", "\x80"}}) {
    EXPECT_LT(Compare(c.lower, c.higher), 0) << c.lower << " < " << c.higher;
    EXPECT_GT(Compare(c.higher, c.lower), 0) << c.higher << " > " << c.lower;
  }
  EXPECT_EQ(Compare("abc", "abc"), 0);
  EXPECT_EQ(Compare("", ""), 0);
}

// Codes from 0 to 255 are accepted. A text used as the source must have a first character, so an
// empty one is fatal, while a count of zero simply gives an empty result.
TEST(RepeatChar, ByCodeOrByFirstCharacter) {
  EXPECT_EQ(RepeatChar(0, 32), "");
  EXPECT_EQ(RepeatChar(3, 32), "   ");
  EXPECT_EQ(RepeatChar(2, 255), "\xff\xff");
  EXPECT_EQ(RepeatChar(3, "xyz"), "xxx");
  EXPECT_EQ(RepeatChar(0, "x"), "");
  EXPECT_EQ(Spaces(4), "    ");
  EXPECT_EQ(Spaces(0), "");
  ExpectIllegalCall([] { RepeatChar(-1, 32); }, "RepeatChar");
  ExpectIllegalCall([] { RepeatChar(-1, "x"); }, "RepeatChar");
  ExpectIllegalCall([] { RepeatChar(1, ""); }, "RepeatChar");
  ExpectIllegalCall([] { RepeatChar(1, 256); }, "RepeatChar");
  ExpectIllegalCall([] { RepeatChar(1, -1); }, "RepeatChar");
  ExpectIllegalCall([] { Spaces(-1); }, "Spaces");
}

TEST(CharacterCodes, RoundTripAndRange) {
  EXPECT_EQ(CodeOfFirst("A"), 65);
  // The literal is split because a hexadecimal escape takes in the hex digits that follow it, and
  // the a would become part of the code.
  EXPECT_EQ(CodeOfFirst("\xff"
                        "a"),
            255);
  for (int code : {0, 65, 127, 128, 255}) EXPECT_EQ(CodeOfFirst(CharFromCode(code)), code);
  // Code 0 gives a text of one NUL character, not an empty text.
  EXPECT_EQ(CharFromCode(0).size(), 1u);
  ExpectIllegalCall([] { CodeOfFirst(""); }, "CodeOfFirst");
  ExpectIllegalCall([] { CharFromCode(256); }, "CharFromCode");
  ExpectIllegalCall([] { CharFromCode(-1); }, "CharFromCode");
}

// Spaces, tabs and line ends are skipped even between digits, so " - 4. 5" reads as -4.5. E and D
// in either case start an exponent, and the first character that does not fit ends the number:
// "12-3" gives 12.
TEST(TextToNumber, Decimal) {
  struct Case {
    std::string text;
    double value;
  };
  for (const auto& c :
       {Case{"", 0}, Case{"-", 0}, Case{"abc", 0}, Case{".", 0}, Case{" 12.50", 12.5},
        Case{"1.2.3", 1.2}, Case{"3e2", 300}, Case{"1D2", 100}, Case{"1d-2", 0.01},
        Case{"2E+3", 2000}, Case{"12-3", 12}, Case{"1,000", 1}, Case{" - 4. 5", -4.5},
        Case{"1 2", 12}, Case{"\t1\n2\r3", 123}, Case{"+7", 7}, Case{"-.5", -0.5}, Case{"5.", 5},
        Case{"0.1", 0.1},
        // An exponent letter without digits ends the number.
        Case{"3e", 3}, Case{"3e+", 3}, Case{"3ex", 3}, Case{"3 e 2", 300}, Case{"1e-400", 0},
        Case{"--1", 0}, Case{"x1", 0}}) {
    EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
  }
  // Zero and negative zero compare equal, so only the sign bit can show that "-0" gives plain
  // zero.
  EXPECT_FALSE(std::signbit(TextToNumber("-0")));
  EXPECT_EQ(TextToNumber("1e400"), HUGE_VAL);
  EXPECT_EQ(TextToNumber("-1e400"), -HUGE_VAL);
}

// Without a letter after the ampersand the digits are octal, and a digit outside the base ends the
// number: "&O78" gives 7. The two longest cases have 64 and 68 one-bits; the values are compared
// as doubles, and the 68-bit one must not wrap at 64 bits.
TEST(TextToNumber, HexadecimalAndOctal) {
  struct Case {
    std::string text;
    double value;
  };
  for (const auto& c :
       {Case{"&H1F", 31}, Case{"&Hff", 255}, Case{"  &H 1F", 31}, Case{"&H", 0}, Case{"&H1G", 1},
        Case{"&O17", 15}, Case{"&17", 15}, Case{"&O", 0}, Case{"&O78", 7}, Case{"&8", 0},
        Case{"&", 0}, Case{"&O1777777777777777777777", 18446744073709551615.0},
        Case{"&HFFFFFFFFFFFFFFFFF", 295147905179352825855.0}}) {
    EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

// The 50 leading blanks are skipped before the window starts and do not use it up. With blanks
// inside, 1 + 126 characters come before the "23", so the 2 is character 128 and the 3 is cut off,
// which gives 12.
TEST(TextToNumber, ReadsOnly128CharactersAfterLeadingBlanks) {
  // A "1" and 199 zeros: the first 128 characters are the number 1e127.
  const std::string long_number = "1" + std::string(199, '0');
  EXPECT_EQ(TextToNumber(long_number), 1e127);
  EXPECT_EQ(TextToNumber(std::string(50, ' ') + long_number), 1e127);
  // Blanks inside the number count towards the 128.
  EXPECT_EQ(TextToNumber("1" + std::string(126, ' ') + "23"), 12);
  // Digits past the window cannot extend it, nor can an exponent.
  EXPECT_EQ(TextToNumber(std::string(127, '0') + "5e3"), 5);
}

}  // namespace
}  // namespace maskfield
