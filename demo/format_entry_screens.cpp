/*
 * Draws the two lists of sample masks that stand above the entry field when users type a format of
 * their own. Each list is a constant table of positioned lines, and both public functions hand
 * theirs to WriteScreen, which clears the shared area and then writes the lines in order. Nothing
 * is kept between calls, so either screen can follow the other.
 */
#include <maskfield/demo/format_entry_screens.hpp>

#include <span>
#include <string_view>

#include <maskfield/screen/frame.hpp>

namespace maskfield {
namespace {

// The text is a view of a string literal, so the tables own no storage and the views stay valid
// for the whole run.
struct Line {
  int row;
  int column;
  std::string_view text;
};

// A sample mask stands between double quotes; its explanation follows at once.
constexpr Line kStringFormatLines[] = {
    {4, 4, "Formats Allowed:"},
    {5, 5, "\"99\"             ' numbers only  < (99 max) each digit = to max value"},
    {6, 5, "\"19\"             ' (19) is max value"},
    {7, 5, "\"999-99-9999    SS number\""},
    {8, 5, "\"999-9999; \"     ' 7 digit phone"},
    {9, 5, "\"(999) 999-9999\" ' 10 digit phone"},
    {10, 5, "\"19/39/99\"       ' date format"},
    {11, 5, "\"########\"       '# alphanumeric set for 8 characters maybe more or less"},
    {12, 5, "\"@@@@@@@@\"       '@ alpha only   same as above"},
    {13, 5, "\"Y/N:*\"          '* force YN answer."},
    {14, 5, "\"M/F:|\"          '| force MF answer."},
    {15, 5, "\"MESSAGE~\"       '~ force enter key or other exitkey for prompts ."},
    {16, 5, "maybe any format you can create in a basic string except #@~*|0123456789"},
    {17, 5, "may not be used in prompt,  you can even include a message if you like."},
    {18, 5, "      \"Test Data: 99\" <- this format will print"},
    {19, 5, "       Test Data: your value passed"},
    {20, 5, "                 in the the length of 2 Setting max value to 99."},
};

// Row 2 lies above the area WriteScreen clears, so this title is written over whatever the row
// held.
constexpr Line kNumericFormatLines[] = {
    {2, 28, "TEST VARLONUM"},
    {6, 5, "Formats Allowed:"},
    {7, 5, "\"99\"          ' numbers only  < (99 max) each digit = to max value"},
    {8, 5, "\"19\"          ' (19) is max value"},
    {9, 5, "\"9999999.99\"  ' decimal may be any position;"},
    {10, 5, "\"999.9999\""},
    {11, 5, "may not use prompt or messages in numeric input."},
    {12, 5, "remember numbers are input right to left ."},
};

void WriteScreen(Console& console, std::span<const Line> lines) {
  // The clearing must come first and cover the longer list: the string list fills rows 4 to 20,
  // the numeric one ends at row 12, and its rows 13 to 20 would otherwise keep old lines.
  ClearArea(console, 4, 20, 2, 78);
  for (const Line& line : lines) {
    console.PlaceCursor(line.row, line.column);
    console.WriteText(line.text);
  }
}

}  // namespace

void WriteStringFormatEntryScreen(Console& console) {
  WriteScreen(console, kStringFormatLines);
}

void WriteNumericFormatEntryScreen(Console& console) {
  WriteScreen(console, kNumericFormatLines);
}

}  // namespace maskfield
