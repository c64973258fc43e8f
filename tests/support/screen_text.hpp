#pragma once
// Test helpers that make the screen model readable: rows as text, with a printable stand-in
// for the few non-ASCII codes the program shows.

#include <string>

#include <maskfield/console/console.hpp>

namespace maskfield::testing {

// Columns `from` to `to` of `row` as text; character 255 reads as a space.
inline std::string RowText(const Console& console, int row, int from = 1, int to = kColumns) {
  std::string text;
  for (int column = from; column <= to; ++column) {
    unsigned char code = console.screen().at(row, column).code;
    text += code == 255 ? ' ' : char(code);
  }
  return text;
}

// The same in UTF-8, as the screen shows it: a wide character once, in its first column.
inline std::string Utf8RowText(const Console& console, int row, int from = 1, int to = kColumns) {
  std::string text;
  for (int column = from; column <= to; ++column) {
    text += console.screen().Text(console.screen().at(row, column));
  }
  return text;
}

// The whole screen, one line per row, for failure messages.
inline std::string ScreenText(const Console& console) {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += RowText(console, row) + "\n";
  return text;
}

}  // namespace maskfield::testing
