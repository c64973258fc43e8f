#pragma once
// What the parts of the demonstration share for the whole run: the values a test screen shows
// and edits, the last exit code and the line last centred. One object lives for the run and is
// passed with the console to whatever uses it. The field colours live with the editors
// (maskfield/field/field_colours.hpp), the only state the editors share with the program.

#include <cstdint>
#include <string>
#include <string_view>

namespace maskfield {

struct SharedState {
  std::int16_t ScreenFore = 0;  // the screen's foreground when the start sets its colours
  std::string MessageText;      // the line last handed to CenterLine
  std::string UserString;       // the value to edit; a test screen replaces it with the result
  std::string StringNote;       // shown under the value
  std::string UserFormat;       // the format mask
  std::string FormatNote;       // shown under the mask
  std::int16_t ExitCode = 0;    // which key ended the last edit
};

// The title frame's version, at the top right, and the program's own line at its foot.
inline constexpr std::string_view kVersionText = "Version 2.00";
inline constexpr std::string_view kBanner =
    "maskfield - formatted field editors on an 80x25 text screen";

// Centred on row 3 at the start and after every test screen.
inline constexpr std::string_view kHelpLine =
    "ESC restores CTRL-E Clears, all other edit keys function normal";

}  // namespace maskfield
