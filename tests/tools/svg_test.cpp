#include "svg.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/internal/cp437.hpp>
#include <maskfield/demo/shared_state.hpp>
#include <maskfield/screen/frame.hpp>
#include "demo_pictures.hpp"
#include "support/recording_backend.hpp"

namespace maskfield {
namespace {

using pictures::kCellHeight;
using pictures::kCellWidth;
using pictures::PaletteColour;
using pictures::ScreenToSvg;

// What an SVG picture shows in each cell, read back from its elements.
struct Drawn {
  std::array<std::array<char32_t, kColumns>, kRows> glyph{};
  std::array<std::array<std::string, kColumns>, kRows> fore;
  std::array<std::array<std::string, kColumns>, kRows> back;
  struct Rect {
    int x, y, width, height;
    std::string fill;
  };
  std::vector<Rect> cursor;
};

// XML character data: every "&" begins one of the entities a picture uses.
std::string DecodeEntities(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    bool known = false;
    for (auto [entity, c] : {std::pair{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}}) {
      if (text.compare(i, std::string_view(entity).size(), entity) == 0) {
        out += c;
        i += std::string_view(entity).size() - 1;
        known = true;
        break;
      }
    }
    EXPECT_TRUE(known) << "a bare & in " << text;
  }
  return out;
}

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length; ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out.push_back(c);
    i += length;
  }
  return out;
}

std::vector<int> Numbers(const std::string& list) {
  std::vector<int> numbers;
  std::istringstream in(list);
  for (int n; in >> n;) numbers.push_back(n);
  return numbers;
}

// The value of the attribute `name` of the start tag `element`, or "" when it has none.
std::string Attribute(std::string_view element, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const auto at = element.find(key);
  if (at == element.npos) return "";
  const auto from = at + key.size();
  return std::string(element.substr(from, element.find('"', from) - from));
}

// Each element `<tag ...>` of the picture: its start tag, and its content up to `</tag>`.
std::vector<std::pair<std::string, std::string>> Elements(const std::string& svg,
                                                          std::string_view tag) {
  std::vector<std::pair<std::string, std::string>> elements;
  const std::string open = "<" + std::string(tag) + " ";
  const std::string close = "</" + std::string(tag) + ">";
  for (auto at = svg.find(open); at != svg.npos; at = svg.find(open, at + 1)) {
    const auto tag_end = svg.find('>', at);
    std::string start = svg.substr(at, tag_end + 1 - at);
    std::string content;
    if (svg[tag_end - 1] != '/') {
      const auto end = svg.find(close, tag_end);
      content = svg.substr(tag_end + 1, end - tag_end - 1);
    }
    elements.emplace_back(std::move(start), std::move(content));
  }
  return elements;
}

bool OnScreen(int x, int y) {
  return x >= 0 && x < kColumns * kCellWidth && y >= 0 && y < kRows * kCellHeight;
}

// Reads the picture the way a viewer lays it out: rectangles by their corners, each glyph of a
// text element at its own x, rows by the text's baseline.
Drawn Read(const std::string& svg) {
  Drawn drawn;
  for (auto& row : drawn.glyph) row.fill(U' ');
  for (const auto& [rect, unused] : Elements(svg, "rect")) {
    Drawn::Rect r{std::stoi(Attribute(rect, "x")), std::stoi(Attribute(rect, "y")),
                  std::stoi(Attribute(rect, "width")), std::stoi(Attribute(rect, "height")),
                  Attribute(rect, "fill")};
    if (Attribute(rect, "class") == "cursor") {
      drawn.cursor.push_back(r);
      continue;
    }
    for (int y = r.y; y < r.y + r.height; y += kCellHeight) {
      for (int x = r.x; x < r.x + r.width; x += kCellWidth) {
        if (!OnScreen(x, y)) {
          ADD_FAILURE() << "off the screen: " << rect;
          return drawn;
        }
        drawn.back[y / kCellHeight][x / kCellWidth] = r.fill;
      }
    }
  }
  for (const auto& [text, content] : Elements(svg, "text")) {
    const std::vector<int> xs = Numbers(Attribute(text, "x"));
    const std::vector<char32_t> glyphs = DecodeUtf8(DecodeEntities(content));
    EXPECT_EQ(xs.size(), glyphs.size()) << text << content;
    const int y = std::stoi(Attribute(text, "y"));
    const int row = y / kCellHeight;
    for (std::size_t k = 0; k < xs.size() && k < glyphs.size(); ++k) {
      EXPECT_EQ(xs[k] % kCellWidth, 0) << text;
      if (!OnScreen(xs[k], y)) {
        ADD_FAILURE() << "off the screen: " << text;
        return drawn;
      }
      drawn.glyph[row][xs[k] / kCellWidth] = glyphs[k];
      drawn.fore[row][xs[k] / kCellWidth] = Attribute(text, "fill");
    }
  }
  return drawn;
}

class SvgTest : public ::testing::Test {
 protected:
  HeadlessBackend backend_;
  Console console_{backend_};
};

// A screen with the title frame's box characters and date, every code 0-255 in rows of their
// own colours, and the characters that XML escapes.
TEST_F(SvgTest, EveryCellShowsTheGlyphOfItsCodeInItsColours) {
  console_.SetColours(15, 1);
  console_.ClearScreen();
  DrawTitleFrame(console_, kVersionText, kBanner);
  for (int code = 0; code < 256; ++code) {
    const int row = 4 + code / 64;
    const int column = 5 + code % 64;
    console_.SetColours(code % 16, row % 8);
    console_.PlaceCursor(row, column);
    console_.WriteText(std::string(1, char(code)));
  }
  console_.SetColours(14, 4);
  console_.PlaceCursor(10, 5);
  console_.WriteText("a<b & c>d \"e\"");

  const ScreenModel& screen = console_.screen();
  const Drawn drawn = Read(ScreenToSvg(screen, "every code"));
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      const char32_t glyph = Cp437Glyph(cell.code).unicode;
      const std::string where = std::to_string(row) + "," + std::to_string(column);
      ASSERT_EQ(drawn.glyph[row - 1][column - 1], glyph) << where << " code " << int(cell.code);
      EXPECT_EQ(drawn.back[row - 1][column - 1], PaletteColour(cell.back.pc(0))) << where;
      if (glyph != U' ') {
        EXPECT_EQ(drawn.fore[row - 1][column - 1], PaletteColour(cell.fore.pc(7))) << where;
      }
    }
  }
  EXPECT_TRUE(drawn.cursor.empty()) << "the cursor is hidden";
}

TEST_F(SvgTest, TheCursorIsAnUnderlineOrABlockAsItsScanLinesSay) {
  struct Case {
    int row, column, start, stop;
    bool visible;
    std::optional<Drawn::Rect> expected;  // the cursor's rectangle, in pixels
  };
  console_.SetColours(1, 7);  // blue on light grey, as an edit field
  console_.PlaceCursor(11, 20);
  console_.WriteText("X");
  const std::string blue(PaletteColour(1));
  const std::vector<Case> cases = {
      {11, 20, 7, 7, true, Drawn::Rect{190, 217, 10, 3, blue}},       // overtype: an underline
      {11, 20, 0, 15, true, Drawn::Rect{190, 200, 10, 20, blue}},     // insert: a block
      {11, 20, 7, 7, false, std::nullopt},                            // hidden
      {25, 81, 7, 7, true, Drawn::Rect{790, 497, 10, 3, "#AAAAAA"}},  // pending after column 80
  };
  for (const Case& c : cases) {
    ScreenModel screen = console_.screen();
    screen.cursor = Cursor{c.row, c.column, c.visible, c.start, c.stop};
    const std::string svg = ScreenToSvg(screen, "cursor");
    const Drawn drawn = Read(svg);
    if (!c.expected) {
      EXPECT_TRUE(drawn.cursor.empty());
      continue;
    }
    ASSERT_EQ(drawn.cursor.size(), 1u) << c.start << "-" << c.stop;
    const Drawn::Rect& r = drawn.cursor[0];
    EXPECT_EQ(r.x, c.expected->x);
    EXPECT_EQ(r.y, c.expected->y);
    EXPECT_EQ(r.width, c.expected->width);
    EXPECT_EQ(r.height, c.expected->height);
    EXPECT_EQ(r.fill, c.expected->fill);
    if (c.start == 0) {
      // The block hides the glyph, which is drawn again over it in the cell's background colour.
      const auto cursor_at = svg.find("class=\"cursor\"");
      EXPECT_NE(svg.find("<text x=\"190\" y=\"216\" fill=\"#AAAAAA\">X</text>", cursor_at),
                std::string::npos);
    }
  }
}

TEST(DemoPicturesTest, TheScriptReachesEveryPictureOfTheDemonstration) {
  const std::vector<pictures::Picture> taken = pictures::TakeDemoPictures();
  ASSERT_EQ(taken.size(), 4u);
  auto row = [](const pictures::Picture& picture, int r, int from, int to) {
    return testing::RowText(picture.screen, r, from, to);
  };
  EXPECT_EQ(taken[0].name, "title");
  EXPECT_EQ(row(taken[0], 2, 4, 13), "12-22-2026");
  EXPECT_EQ(row(taken[1], 11, 21, 28), "   49.95");
  EXPECT_EQ(row(taken[2], 11, 21, 34), "(415) 555-    ");
  EXPECT_TRUE(taken[2].screen.cursor.visible);
  EXPECT_EQ(row(taken[3], 14, 8, 37), "String as returned: 4155550123");
}

// Characters beyond code page 437: a wide one placed at its first cell and none at its second,
// a letter with a combining mark in a text element of its own so that its mark stays on it.
TEST_F(SvgTest, CharactersOfAnyScript) {
  console_.MoveCursor(1, 1);
  console_.WriteUtf8("李aЖ éx<");
  const std::string svg = ScreenToSvg(console_.screen(), "scripts");
  EXPECT_NE(svg.find("<text x=\"0 20 30\" y=\"16\" fill=\"#AAAAAA\">李aЖ</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find(">" + console_.screen().Text(console_.screen().at(1, 6)) + "</text>"),
            std::string::npos);
  EXPECT_NE(svg.find("<text x=\"60 70\" y=\"16\" fill=\"#AAAAAA\">x&lt;</text>"),
            std::string::npos);
}

}  // namespace
}  // namespace maskfield
