#pragma once
// Pictures of the text screen: the first kRows x kColumns cells of a screen model (the
// demonstration's whole screen) drawn as an SVG image, cell for cell, with the PC palette, the
// code page 437 glyphs and the characters of any script in a monospace font
// (a wide character over its two cells) and the cursor as it is shown.

#include <string>
#include <string_view>

#include <maskfield/console/screen_model.hpp>

namespace maskfield::pictures {

// The size of one cell in the picture, in SVG user units (pixels).
inline constexpr int kCellWidth = 10;
inline constexpr int kCellHeight = 20;

// The sRGB colour ("#RRGGBB") of PC colour `pc` (0-15).
std::string_view PaletteColour(int pc);

// The whole screen as a standalone SVG document. `title` becomes the picture's accessible title.
// Every cell's background is a rectangle; every glyph other than a blank is text placed at its
// cell's column; a visible cursor is a rectangle in the foreground colour of its cell: an
// underline at the foot of the cell or a block over the whole cell, following the cursor's scan
// lines as the terminal shows them. A hidden cursor is not drawn. An underlined cell has a line
// at its foot. The cells' PC colours are drawn as they are: the terminal's own colours and
// reverse video are resolved for a theme before.
std::string ScreenToSvg(const ScreenModel& screen, std::string_view title);

}  // namespace maskfield::pictures
