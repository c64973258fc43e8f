/*
 * Runs FindCursorReport over a table of byte strings, checking whether a report is found and,
 * where one is, its numbers and its place in the input.
 */
#include <maskfield/terminal/internal/tty.hpp>

#include <gtest/gtest.h>

namespace maskfield {
namespace {

TEST(FindCursorReport, FindsTheAnswerAmongTypedKeys) {
  struct Case {
    std::string_view bytes;
    bool found;
    int row = 0, column = 0;
    // Byte offsets, end exclusive: in the second case five bytes precede the report and it takes
    // six, hence 5 and 11.
    std::size_t begin = 0, end = 0;
  };
  for (const Case& c : {
           Case{"\x1b[12;40R", true, 12, 40, 0, 8},
           Case{"ab\x1b[A\x1b[3;1Rcd", true, 3, 1, 5, 11},  // after a typed arrow key
           Case{"\x1b[12;40", false},                       // cut off
           Case{"\x1b[;40R", false},
           Case{"\x1b[12R", false},
           Case{"\x1b[1;2;3R", false},
           Case{"", false},
       }) {
    const auto report = FindCursorReport(c.bytes);
    ASSERT_EQ(report.has_value(), c.found) << c.bytes.substr(1);
    if (!report) continue;
    EXPECT_EQ(report->row, c.row);
    EXPECT_EQ(report->column, c.column);
    EXPECT_EQ(report->begin, c.begin);
    EXPECT_EQ(report->end, c.end);
  }
}

}  // namespace
}  // namespace maskfield
