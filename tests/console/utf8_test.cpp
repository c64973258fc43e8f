#include <maskfield/console/utf8.hpp>

#include <gtest/gtest.h>

namespace maskfield {
namespace {

TEST(Utf8, CharacterLengthsAndWhatIsNoCharacter) {
  struct Case {
    std::string_view bytes;
    std::size_t length;
    char32_t code_point;
  };
  for (const Case& c : {Case{"a", 1, U'a'}, Case{"é!", 2, U'é'}, Case{"€", 3, U'€'},
                        Case{"\xf0\x9f\x98\x80", 4, 0x1F600}, Case{"\x80", 0, 0},
                        Case{"\xc3", 0, 0}, Case{"\xc0\xaf", 0, 0}, Case{"\xed\xa0\x80", 0, 0},
                        Case{"\xf4\x90\x80\x80", 0, 0}, Case{"\xff", 0, 0}}) {
    char32_t code_point = 0;
    EXPECT_EQ(Utf8CharacterLength(c.bytes, code_point), c.length) << c.bytes;
    if (c.length > 0) {
      EXPECT_EQ(code_point, c.code_point);
      EXPECT_EQ(Utf8(code_point), c.bytes.substr(0, c.length));
    }
  }
}

TEST(Utf8, VisibleTextShowsEveryByteThatCouldActOnATerminal) {
  struct Case {
    std::string_view outside;
    std::string_view shown;
  };
  for (const Case& c : {
           Case{"xterm-256color", "xterm-256color"},
           Case{"José ünd €", "José ünd €"},
           Case{"\x1b]2;INJECTED\a\x1b[2J", "\\x1b]2;INJECTED\\x07\\x1b[2J"},
           Case{"tab\there\r\n\x7f", "tab\\x09here\\x0d\\x0a\\x7f"},
           Case{"\xc2\x9b"
                "31m",
                "\\xc2\\x9b31m"},  // CSI as a C1 control
           Case{"\x9b"
                "31m",
                "\\x9b31m"},  // and as a lone byte
           Case{"cut \xe2\x82", "cut \\xe2\\x82"},
           // Text that reads backwards from here on, or as a new line.
           Case{"file\u202eexe.txt", "file\\xe2\\x80\\xaeexe.txt"},
           Case{"\u2066a\u2069\u200f\u061c\u2028",
                "\\xe2\\x81\\xa6a\\xe2\\x81\\xa9\\xe2\\x80\\x8f"
                "\\xd8\\x9c\\xe2\\x80\\xa8"},
           // Their neighbours are ordinary text: a dash, a zero-width joiner, a non-breaking space.
           Case{"\u2027\u200d\u00a0", "\u2027\u200d\u00a0"},
       }) {
    EXPECT_EQ(VisibleText(c.outside), c.shown);
  }
}

}  // namespace
}  // namespace maskfield
