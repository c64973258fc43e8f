#include <maskfield/screen/frame.hpp>

#include <string>

#include <maskfield/console/text.hpp>

namespace maskfield {
namespace {

// The screen's box-drawing characters, in the order a box is drawn: top-left, horizontal,
// top-right, vertical, bottom-left, bottom-right.
struct BoxCharacters {
  unsigned char top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};
constexpr BoxCharacters kDoubleLines{201, 205, 187, 186, 200, 188};
constexpr BoxCharacters kSingleLines{218, 196, 191, 179, 192, 217};

void Put(Console& console, unsigned char code) {
  console.WriteText(std::string(1, char(code)));
}

// The top edge ends with a line break. The bottom edge ends with one only when asked: a box
// whose bottom-right corner is the screen's last cell must not scroll the screen.
void DrawBox(Console& console, const BoxCharacters& box, int left, int top, int right, int bottom,
             bool line_break_after_last_corner) {
  console.PlaceCursor(top, left);
  Put(console, box.top_left);
  for (int column = left + 1; column <= right - 1; ++column) Put(console, box.horizontal);
  console.WriteLine(std::string(1, char(box.top_right)));

  for (int row = top + 1; row <= bottom - 1; ++row) {
    console.PlaceCursor(row, left);
    Put(console, box.vertical);
    console.PlaceCursor(row, right);
    Put(console, box.vertical);
  }

  console.PlaceCursor(bottom, left);
  Put(console, box.bottom_left);
  for (int column = left + 1; column <= right - 1; ++column) Put(console, box.horizontal);
  const std::string corner(1, char(box.bottom_right));
  if (line_break_after_last_corner) {
    console.WriteLine(corner);
  } else {
    console.WriteText(corner);
  }
}

}  // namespace

void ClearArea(Console& console, int top, int bottom, int left, int right) {
  for (int row = top; row <= bottom; ++row) {
    console.PlaceCursor(row, left);
    console.WriteText(Spaces(right - left));
  }
}

void DrawDoubleBox(Console& console, int left, int top, int right, int bottom) {
  DrawBox(console, kDoubleLines, left, top, right, bottom, false);
}

void DrawSingleBox(Console& console, int left, int top, int right, int bottom) {
  DrawBox(console, kSingleLines, left, top, right, bottom, true);
}

void CenterLine(Console& console, std::string_view text, int row) {
  // Columns 1, 2, 79 and 80 belong to the frame and are left alone.
  console.PlaceCursor(row, 3);
  console.WriteText(Spaces(76));
  const int column = (80 - static_cast<int>(text.size())) / 2;
  console.PlaceCursor(row, column);
  console.WriteText(text);
}

void DrawTitleFrame(Console& console, std::string_view version, std::string_view banner) {
  console.PlaceCursor(2, 4);
  console.WriteText(console.TodaysDate());
  console.PlaceCursor(2, 65);
  console.WriteText(version);
  CenterLine(console, banner, 24);
  DrawDoubleBox(console, 1, 1, 80, 25);
  DrawSingleBox(console, 2, 21, 79, 23);
}

void ClearToLineEnd(Console& console) {
  const int column = console.CursorColumn();
  console.WriteText(Spaces(79 - column));
  console.PlaceCursor(std::nullopt, column);
}

}  // namespace maskfield
