#pragma once
// The program's texts are UTF-8, the screen's are code page 437: the conversions at the door of
// EditString, EditNumber and forms, refusing a character the code page lacks.

#include <algorithm>
#include <string>
#include <string_view>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/errors.hpp>

namespace maskfield {

// `utf8` (the caller's `what`: "label", "preset", ...) in code page 437; a FatalError naming
// `place` and the character that the code page lacks.
inline std::string ScreenText(std::string_view utf8, std::string_view what,
                              std::string_view place) {
  Conversion converted = Cp437FromUtf8(utf8);
  if (!converted.ok())
    throw FatalError("the " + std::string(what) + ": " + converted.error, std::string(place));
  return std::move(converted.text);
}

// A field's text back in UTF-8. Fields hold only characters that came from UTF-8 or were typed,
// so this fails only on a fault of our own.
inline std::string ProgramText(std::string_view cp437, std::string_view place) {
  if (std::all_of(cp437.begin(), cp437.end(), [](char c) { return c >= ' ' && c <= '~'; })) {
    return std::string(cp437);  // printable ASCII is the same in both
  }
  Conversion converted = Utf8FromCp437(cp437);
  if (!converted.ok()) throw FatalError(converted.error, std::string(place));
  return std::move(converted.text);
}

}  // namespace maskfield
