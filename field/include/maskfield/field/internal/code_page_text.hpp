#pragma once
// The program's texts are UTF-8, the screen's are code page 437: the conversions at the doors of
// the field objects, EditString, EditNumber and forms, refusing a character the code page lacks.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/control.hpp>
#include <maskfield/field/internal/text_limit.hpp>

namespace maskfield {

inline bool IsPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return IsPrintableAscii(static_cast<unsigned char>(c)); });
}

// `utf8` (the caller's `what`: "label", "preset", ...) in code page 437; std::invalid_argument
// naming `place`, the text and the character that the code page lacks, or the text's length
// when it is longer than a field's text may be.
inline std::string ScreenText(std::string_view utf8, std::string_view what,
                              std::string_view place) {
  std::string text;
  if (IsPrintableAscii(utf8)) {
    text = utf8;  // printable ASCII is the same in both
  } else {
    try {
      text = Cp437FromUtf8(utf8);
    } catch (const std::invalid_argument& error) {
      const std::string where = place.empty() ? "" : std::string(place) + ": ";
      throw std::invalid_argument(where + "the " + std::string(what) + " " + error.what());
    }
  }
  CheckTextLength<std::invalid_argument>(text, what, place);
  return text;
}

// A field's text back in UTF-8. Fields hold only characters that came from UTF-8 or were typed,
// so this fails only on a fault of our own.
inline std::string ProgramText(std::string_view cp437) {
  if (IsPrintableAscii(cp437)) return std::string(cp437);
  return Utf8FromCp437(cp437);
}

}  // namespace maskfield
