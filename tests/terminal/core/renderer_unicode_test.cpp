// The renderer with characters beyond code page 437: wide characters at every edge of the
// screen and of a region, clusters, halves overwritten, terminals without UTF-8, and screens of
// other sizes. The screens are written through a console, as a program writes them.

#include <maskfield/terminal/internal/terminal_renderer.hpp>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/utf8.hpp>
#include "terminal/emulated_terminal.hpp"

namespace maskfield {
namespace {

using testing::Drawn;
using testing::XtermLike;

const std::string kLi = "李", kZhong = "中", kFamily = "👨‍👩‍👧", kFlag = "🇯🇵";

// A console in the demonstration's colours, to write the screens with.
struct Screen {
  explicit Screen(int rows = kRows, int columns = kColumns) : console(backend, rows, columns) {
    console.SetColours(15, 1);
    console.ClearScreen();
  }
  Screen& At(int row, int column, const std::string& text) {
    console.PlaceCursor(row, column);
    console.WriteUtf8(text);
    return *this;
  }
  const ScreenModel& model() const { return console.screen(); }

  HeadlessBackend backend;
  Console console;
};

TEST(RendererUnicode, ATypedWideCharacterCostsItsBytes) {
  Drawn drawn(XtermLike());
  Screen screen;
  screen.console.PlaceCursor(11, 21, 1);
  drawn.Show(screen.model());
  // Typed at the cursor, which then stands after it: the terminal's cursor is there already.
  for (const std::string& typed : {kLi, kZhong, std::string("a"), kLi}) {
    screen.console.WriteUtf8(typed);
    const std::string sent = drawn.Show(screen.model());
    EXPECT_EQ(sent, typed);
    EXPECT_EQ(drawn.Wrong(screen.model()), "") << typed;
  }
  // Typed over the first half of a wide character: the other half is blanked as well.
  screen.console.PlaceCursor(11, 21);
  screen.console.WriteUtf8("x");
  const std::string sent = drawn.Show(screen.model());
  EXPECT_LE(sent.size(), std::string("\x1b[11;21Hx").size()) << sent;
  EXPECT_EQ(drawn.Wrong(screen.model()), "");
}

TEST(RendererUnicode, WideCharactersAtEveryEdge) {
  const std::string a78(78, 'a'), a79(79, 'a');
  struct Case {
    const char* name;
    std::function<void(Screen&)> write;
  };
  const std::vector<Case> cases = {
      {"in the last two columns", [&](Screen& s) { s.At(3, 79, kLi); }},
      {"with one cell left, on the next row", [&](Screen& s) { s.At(3, 1, a79 + kLi); }},
      {"ending in the last column, the cursor pending there",
       [&](Screen& s) {
         s.At(3, 1, a78 + kLi);
         s.console.PlaceCursor(std::nullopt, std::nullopt, 1);
       }},
      {"in the bottom-right corner", [&](Screen& s) { s.At(25, 1, a78 + kLi); }},
      {"in the corner beside another", [&](Screen& s) { s.At(25, 77, kZhong + kLi); }},
      {"in the first column", [&](Screen& s) { s.At(5, 1, kLi + kFamily + kFlag); }},
      {"overwritten on either half",
       [&](Screen& s) {
         s.At(7, 1, kLi + kLi + kLi + kLi).At(7, 2, "x").At(7, 5, "y").At(7, 8, kZhong);
       }},
      {"clusters beside wide characters",
       [&](Screen& s) { s.At(9, 10, "e\u0301" + kLi + "\u0301" + kFlag + "ä\u0308"); }},
  };
  TerminalCapabilities no_margins = XtermLike();
  no_margins.margins_off = no_margins.margins_on = "";  // the corner goes in by insertion
  for (const TerminalCapabilities& caps : {XtermLike(), no_margins}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Drawn drawn(caps);
      Screen screen;
      screen.At(3, 70, "0123456789").At(7, 1, std::string(20, '-'));
      drawn.Show(screen.model());
      c.write(screen);
      drawn.Show(screen.model());
      EXPECT_EQ(drawn.Wrong(screen.model()), "");
      EXPECT_EQ(drawn.Show(screen.model()), "") << "drawn once";
      // From nothing, as after a clear.
      Drawn fresh(caps);
      fresh.Show(screen.model());
      EXPECT_EQ(fresh.Wrong(screen.model()), "");
    }
  }
}

TEST(RendererUnicode, InARegionAndOnANarrowerTerminal) {
  // Three model rows drawn inline from terminal row 5 of a 30-row, 79-column terminal: the wide
  // character in columns 79-80 is cut by the terminal's edge and shows as a blank.
  Drawn drawn(XtermLike(), 30, 79);
  drawn.renderer.SetRegion(5, 3);
  Screen screen;
  screen.At(1, 1, kLi + "ab" + kFamily).At(2, 79, kLi).At(3, 78, kZhong);
  drawn.Show(screen.model());
  EXPECT_EQ(drawn.Wrong(screen.model(), {.top = 5, .rows = 3}), "");
  EXPECT_EQ(drawn.terminal.at(6, 78).glyph, U' ');
  EXPECT_EQ(drawn.terminal.RowText(5).rfind(kLi + "ab" + kFamily, 0), 0u);
}

TEST(RendererUnicode, TerminalsWithoutUtf8GetAStandInInEachCell) {
  TerminalCapabilities caps = XtermLike();
  caps.shows_unicode = nullptr;
  Drawn drawn(caps);
  Screen screen;
  screen.At(2, 1, kLi + "x" + kFamily);
  screen.At(3, 1, "é╔═");
  const std::string sent = drawn.Show(screen.model());
  EXPECT_EQ(drawn.Wrong(screen.model()), "");
  EXPECT_EQ(drawn.terminal.RowText(1).substr(0, 5), "??x??");
  for (unsigned char byte : sent) EXPECT_LT(byte, 0x80) << "nothing but ASCII";
}

TEST(RendererUnicode, ScreensOfAnySize) {
  Drawn drawn(XtermLike(), 43, 132);
  Screen screen(43, 132);
  screen.At(40, 120, "row forty " + kLi).At(43, 131, kZhong);
  drawn.Show(screen.model());
  EXPECT_EQ(drawn.Wrong(screen.model(), {.rows = 43}), "");
  // A terminal smaller than the screen asks for the screen's size.
  Drawn small(XtermLike(), 25, 80);
  small.Show(screen.model());
  EXPECT_NE(small.terminal.RowText(24).find("enlarge the terminal to 132x43"), std::string::npos)
      << small.terminal.RowText(24);
}

// Random writes of wide, narrow and clustered text through a console, each frame compared with
// what the terminal shows: on xterm, without a margins switch, and without UTF-8.
TEST(RendererUnicode, RandomWritesAlwaysArrive) {
  const std::vector<std::string> texts = {"a",     "bc",  kLi,       kZhong + kLi,
                                          kFamily, kFlag, "e\u0301", "\u0301",
                                          "é",     "╔═╗", " ",       kLi + "x" + kLi};
  TerminalCapabilities no_margins = XtermLike(), no_utf8 = XtermLike();
  no_margins.margins_off = no_margins.margins_on = "";
  no_utf8.shows_unicode = nullptr;
  int run = 0;
  for (const TerminalCapabilities& caps : {XtermLike(), no_margins, no_utf8}) {
    std::mt19937 random(2026 + run++);
    const auto pick = [&random](int n) { return static_cast<int>(random() % unsigned(n)); };
    Drawn drawn(caps, 12, 30);
    Screen screen(12, 30);
    for (int step = 0; step < 400; ++step) {
      screen.console.SetColours(pick(16), pick(8));
      screen.console.PlaceCursor(1 + pick(12), 1 + pick(30), pick(2));
      const std::string& text = texts[std::size_t(pick(int(texts.size())))];
      screen.console.WriteUtf8(text);
      const std::string sent = drawn.Show(screen.model());
      const std::string wrong = drawn.Wrong(screen.model(), {.rows = 12});
      ASSERT_EQ(wrong, "") << "run " << run << ", step " << step << ": " << text << " sent as "
                           << VisibleText(sent);
    }
  }
}

// The console starts a new cluster store once enough clusters have come and gone: the renderer
// follows it, the clusters it still shows kept, and draws only what changed.
TEST(RendererUnicode, ClustersStayDrawnWhenTheScreenStartsANewStore) {
  Drawn drawn(XtermLike());
  Screen screen;
  screen.At(1, 1, kFamily).At(1, 5, kFlag).At(25, 1, "e\u0301");
  drawn.Show(screen.model());
  const std::shared_ptr<const ClusterStore> first = screen.model().clusters();
  for (char32_t i = 0; i < 600; ++i) {
    screen.At(12, 40, Utf8(0x4E00 + i) + "\u0301");
    const std::string sent = drawn.Show(screen.model());
    ASSERT_EQ(drawn.Wrong(screen.model()), "") << "cluster " << int(i);
    ASSERT_LE(sent.size(), 16u) << "only the new cluster is drawn: " << VisibleText(sent);
  }
  EXPECT_NE(screen.model().clusters(), first) << "a new store was started";
}

// A copy of the screen, as a backend may keep one, is drawn as a screen of its own.
TEST(RendererUnicode, AnotherScreenIsComparedCellByCell) {
  Drawn drawn(XtermLike());
  Screen screen;
  screen.At(3, 3, kFamily);
  drawn.Show(screen.model());
  ScreenModel copy = screen.model();
  Cell flag = copy.at(3, 3);
  flag.text = CellText::Cluster(copy.Intern(kFlag), true);
  copy.Set(3, 3, flag);
  drawn.Show(copy);
  EXPECT_EQ(drawn.Wrong(copy), "");
  EXPECT_NE(drawn.Show(screen.model()), "") << "the family again";
  EXPECT_EQ(drawn.Wrong(screen.model()), "");
}

}  // namespace
}  // namespace maskfield
