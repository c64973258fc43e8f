#pragma once
// What the two field objects share beyond the Field interface: the code page 437 code of a blank
// character, the common part of their views, and the classes of one-character keys.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include <maskfield/console/code_page.hpp>
#include <maskfield/field/field.hpp>

namespace maskfield {

// The code of the options' blank character; a space when there is none.
inline char BlankCode(char32_t blank) {
  if (blank == U'\0') return ' ';
  if (const auto code = Cp437FromUnicode(blank)) return static_cast<char>(*code);
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", unsigned(blank));
  throw std::invalid_argument(std::string("the blank character ") + hex +
                              " is not one the screen can show");
}

// A character a user can type: printable ASCII, or a code page 437 character beyond it.
inline bool IsTypable(unsigned char code) {
  return (code >= 32 && code <= 126) || (code >= 128 && code <= 254);
}

// The part of a view that both fields fill alike: the characters as they stand, in the done
// colours once the edit has ended, else in the editing colours with `blank` at every empty
// position for which `is_data(i)` holds. The cursor is left hidden; returns whether the field is
// still edited, and so needs its cursor placed.
template <typename IsData>
bool StartView(FieldView& view, const std::string& shown, bool ended, Colours editing, Colours done,
               char blank, bool keeps_right_end, IsData is_data) {
  view.text.assign(shown);
  view.cursor = {};
  view.keeps_right_end = keeps_right_end;
  view.ended = ended;
  view.colours = view.ended ? done : editing;
  if (view.ended) return false;
  if (blank != ' ') {
    for (std::size_t i = 0; i < view.text.size(); ++i) {
      if (view.text[i] == ' ' && is_data(i)) view.text[i] = blank;
    }
  }
  return true;
}

}  // namespace maskfield
