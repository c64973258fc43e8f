// The cell rules of the UTF-8 writing path: wide characters take two cells, clusters one,
// overwriting half of a wide character blanks the other half, and the pending column, the fit
// rule and scrolling count columns. Also screens of other sizes.

#include <maskfield/console/console.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <maskfield/console/errors.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {
namespace {

// The cells of a row from `from` to `to` as what each shows; a continuation is "".
std::vector<std::string> Cells(const Console& console, int row, int from, int to) {
  std::vector<std::string> cells;
  for (int column = from; column <= to; ++column) {
    // The console is asked for the text of each cell, so clusters and code page characters come
    // out as UTF-8 strings that can be compared directly.
    cells.push_back(console.screen().Text(console.screen().at(row, column)));
  }
  return cells;
}

const std::string kLi = "李", kZhong = "中";
const std::string kFamily = "👨‍👩‍👧";  // three people joined by ZWJ
const std::string kFlag = "🇯🇵";                    // two regional indicators
const std::string kDecomposedE = "e\u0301";

// One writing rule: `act` runs on a fresh 25 by 80 console, then one row and the cursor are
// compared. An empty `cells` skips the row comparison, for cases in which only the cursor matters.
struct Case {
  const char* name;
  std::function<void(Console&)> act;
  int row;  // the row looked at, from column 1
  std::vector<std::string> cells;
  Cursor cursor;  // visibility and shape as the console starts
};

TEST(UnicodeCells, WritingRules) {
  const auto at = [](int row, int column, std::string text) {
    // The closure copies its arguments because it runs later, from the table, when the parameters
    // of `at` no longer exist.
    return [=](Console& c) {
      c.PlaceCursor(row, column);
      c.WriteUtf8(text);
    };
  };
  const auto then = [](std::function<void(Console&)> a, std::function<void(Console&)> b) {
    // Both actions are copied and run in order on the same console, so the second one overwrites
    // or continues what the first left.
    return [=](Console& c) {
      a(c);
      b(c);
    };
  };
  // With 80 columns, 78 letters leave exactly the two cells a wide character needs, and 79 leave
  // one too few.
  const std::string a78(78, 'a'), a79(79, 'a');
  const std::vector<Case> cases = {
      {"a wide character takes two cells",
       at(1, 1, kLi + "x"),
       1,
       {kLi, "", "x", " "},
       {1, 4, false, 7, 7}},
      {"a base and its mark share a cell",
       at(1, 1, kDecomposedE + "x"),
       1,
       {kDecomposedE, "x", " "},
       {1, 3, false, 7, 7}},
      {"a ZWJ sequence is one wide character",
       at(1, 1, kFamily + "x"),
       1,
       {kFamily, "", "x"},
       {1, 4, false, 7, 7}},
      {"a flag is one wide character",
       at(1, 1, kFlag + kFlag),
       1,
       {kFlag, "", kFlag, ""},
       {1, 5, false, 7, 7}},
      {"a mark without a base stands on a no-break space",
       at(1, 1, "\u0301x"),
       1,
       {"\u00A0\u0301", "x"},
       {1, 3, false, 7, 7}},
      {"overwriting the right half blanks the left",
       then(at(1, 1, kLi),
            [](Console& c) {
              c.PlaceCursor(1, 2);
              c.WriteText("x");
            }),
       1,
       {" ", "x", " "},
       {1, 3, false, 7, 7}},
      {"overwriting the left half blanks the right",
       then(at(1, 1, kLi),
            [](Console& c) {
              c.PlaceCursor(1, 1);
              c.WriteText("y");
            }),
       1,
       {"y", " ", " "},
       {1, 2, false, 7, 7}},
      {"a wide character across two others blanks both outer halves",
       then(at(1, 1, kLi + kLi), at(1, 2, kZhong)),
       1,
       {" ", kZhong, "", " ", " "},
       {1, 4, false, 7, 7}},
      {"a wide character ending in the last column leaves the cursor pending",
       at(1, 1, a78 + kLi),
       1,
       {},
       {1, kPendingColumn, false, 7, 7}},
      {"a wide character with one cell left goes to the next row",
       at(1, 1, a79 + kLi),
       2,
       {kLi, "", " "},
       {2, 3, false, 7, 7}},
      {"at the pending position a wide character starts the next row",
       then(at(1, 1, a78 + kLi), [](Console& c) { c.WriteUtf8(kZhong); }),
       2,
       {kZhong, "", " "},
       {2, 3, false, 7, 7}},
      {"the fit rule counts columns: three wide characters fill columns 75-80",
       at(1, 75, kLi + kLi + kLi),
       1,
       {},
       {1, kPendingColumn, false, 7, 7}},
      {"the fit rule counts columns: seven columns go to the next row",
       at(1, 75, kLi + kLi + kLi + "a"),
       2,
       {kLi, "", kLi, "", kLi, "", "a"},
       {2, 8, false, 7, 7}},
      {"a line break from row 24 scrolls wide characters up whole",
       [](Console& c) {
         // The text starts on row 24, the last row that scrolls. The line break moves it to row 23
         // and keeps the cursor on row 24, so both halves of each wide character have to travel
         // together.
         c.PlaceCursor(24, 1);
         c.WriteUtf8Line(kLi + kFamily);
       },
       23,
       {kLi, "", kFamily, "", " "},
       {24, 1, false, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own backend and console, since leftover cells, colours or cursor position
    // would change the next result.
    HeadlessBackend backend;
    Console console(backend);
    c.act(console);
    if (!c.cells.empty()) {
      EXPECT_EQ(Cells(console, c.row, 1, int(c.cells.size())), c.cells);
    }
    EXPECT_EQ(console.screen().cursor, c.cursor);
  }
}

TEST(UnicodeCells, WideCharacterAtTheLastColumnBlanksItInTheCurrentColours) {
  HeadlessBackend backend;
  Console console(backend);
  console.SetColours(15, 1);
  // The 79 letters leave only column 80, where the wide character does not fit. That cell is
  // filled with a blank in 15 on 1, and the character takes columns 1 and 2 of row 2.
  console.WriteUtf8(std::string(79, 'a') + kLi);
  EXPECT_EQ(console.screen().at(1, 80), (Cell{' ', 15, 1}));
  EXPECT_EQ(console.screen().at(2, 1).width(), 2);
  // Width 0 marks the continuation cell, which is how code reading the row knows to skip it.
  EXPECT_EQ(console.screen().at(2, 2).width(), 0);
  EXPECT_EQ(console.screen().at(2, 2).code, '?');  // the stand-in, in both halves
  // The pending position, once reached by a wide character, reads as the next row.
  console.PlaceCursor(3, 79);
  // Columns 79 and 80 are filled, so the cursor is pending on row 3, which the console reports as
  // row 4, column 1.
  console.WriteUtf8(kLi);
  EXPECT_EQ(console.CursorRow(), 4);
  EXPECT_EQ(console.CursorColumn(), 1);
  // The empty line ends the pending state by moving to row 4. Wrapping first and breaking the line
  // afterwards would end on row 5.
  console.WriteUtf8Line("");
  EXPECT_EQ(console.screen().cursor.row, 4) << "one row, not two";
}

TEST(UnicodeCells, HalfOfAWideCharacterIsBlankedInItsOwnColours) {
  HeadlessBackend backend;
  Console console(backend);
  console.SetColours(14, 4);
  console.WriteUtf8(kLi);
  // The colours change between the two writes so that the blanked half can show which pair it
  // took: it keeps 14 on 4 from the character it belonged to, while the new "x" uses 15 on 1.
  console.SetColours(15, 1);
  console.PlaceCursor(1, 2);
  console.WriteText("x");
  EXPECT_EQ(console.screen().at(1, 1), (Cell{' ', 14, 4}));
  EXPECT_EQ(console.screen().at(1, 2), (Cell{'x', 15, 1}));
}

TEST(UnicodeCells, CodePage437CharactersAreStoredAsTheirBytes) {
  HeadlessBackend backend;
  Console bytes(backend), utf8(backend);
  bytes.WriteText("caf\x82 \xc9\xcd\xbb");
  utf8.WriteUtf8("café ╔═╗");
  // The same picture written as code page bytes and as UTF-8 must give equal screens. "é" is byte
  // 0x82 in code page 437, so its cell holds that code and needs no cluster text.
  EXPECT_EQ(bytes.screen(), utf8.screen());
  EXPECT_EQ(utf8.screen().at(1, 4).code, 0x82);
  EXPECT_TRUE(utf8.screen().at(1, 4).text.empty());
}

TEST(UnicodeCells, BadTextIsRefusedWholeAndChangesNothing) {
  HeadlessBackend backend;
  Console console(backend);
  console.WriteUtf8("ab");
  const ScreenModel before = console.screen();
  // The strings cover a stray byte, a three-byte character cut after two, a bell, the C1 control
  // U+0085 in valid UTF-8 and an escape sequence. Several begin with a printable letter, so a
  // writer that checked as it went would already have put that letter on the screen.
  for (std::string bad : {"x\xff", "\xe6\x9d", "a\x07", "\xc2\x85", "a\x1b[2J"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(console.WriteUtf8(bad), std::invalid_argument);
    EXPECT_EQ(console.screen(), before);
  }
  try {
    console.WriteUtf8("李\x1b[2J");
  } catch (const std::invalid_argument& e) {
    // The position counts bytes from one: "李" takes bytes 1 to 3, so the escape is byte 4. The
    // message spells the escape as \x1b, which keeps the raw control out of the error text too.
    EXPECT_STREQ(e.what(),
                 "a control character at byte 4 of \"李\\x1b[2J\" cannot be written on the screen");
  }
}

TEST(UnicodeCells, ClustersAreComparedByWhatTheyShow) {
  HeadlessBackend backend;
  Console first(backend), second(backend);
  // The first console stores the flag before the family, the second stores the family alone. The
  // same visible cluster can thus have different numbers in the two stores, and the screens must
  // still be equal.
  first.WriteUtf8(kFlag);
  first.PlaceCursor(1, 1);
  first.WriteUtf8(kFamily);
  second.WriteUtf8(kFamily);
  // This compares the shared pointers, showing that each console has a store of its own.
  EXPECT_NE(first.screen().clusters(), second.screen().clusters());
  EXPECT_EQ(first.screen(), second.screen());
  second.PlaceCursor(1, 1);
  second.WriteUtf8(kFlag);
  EXPECT_NE(first.screen(), second.screen());
}

TEST(UnicodeCells, ClustersNoLongerShownAreDropped) {
  HeadlessBackend backend;
  Console console(backend, 2, 2);
  // Each write overwrites the last, with a cluster not seen before: the screen never shows more
  // than one.
  for (char32_t i = 0; i < 2000; ++i) {
    console.PlaceCursor(1, 1);
    // The base character changes with `i`, from U+4E00 upwards, so 2000 different clusters pass
    // through one cell. Without dropping unused ones the count would reach 2000; the limit of 512
    // leaves room for compacting now and then instead of at every write.
    console.WriteUtf8(Utf8(0x4E00 + i) + "\u0301");
  }
  EXPECT_LE(console.screen().cluster_count(), 512u);
}

TEST(UnicodeCells, Widths) {
  struct Width {
    std::string text;
    std::optional<int> columns;
  };
  const std::vector<Width> widths = {
      {"abc", 3},
      {kLi + "a", 3},
      {kDecomposedE, 1},
      {kFamily, 2},
      {kFlag, 2},
      {"😀", 2},
      {"Ａ", 2},
      {"\u0301", 1},
      {"", 0},
      {"a\tb", std::nullopt},
      {"\xff", std::nullopt},
  };
  // A count is given only for text that could be written: a tab or a malformed byte yields
  // nullopt, which differs from the 0 of an empty string. A mark alone counts as one column
  // because it is shown on a no-break space.
  for (const Width& w : widths) EXPECT_EQ(TextColumns(w.text), w.columns) << w.text;
}

// An ideograph ends its cluster before ASCII or another ideograph, and keeps a mark or a
// variation selector that follows it; the ends of both ranges of ideographs too.
TEST(UnicodeCells, IdeographClusters) {
  struct Cluster {
    std::string text;
    std::size_t length;
    int width;
  };
  // Lengths are in bytes. An ideograph here takes three, so adding U+0301 with its two bytes gives
  // 5, and a variation selector or joiner with three gives 6. Text after the first cluster must
  // not add to the length.
  const std::vector<Cluster> clusters = {
      {"\u4E00", 3, 2},
      {"\u9FFFa", 3, 2},
      {"\u3400\u4DBF", 3, 2},
      {"\u4DBF", 3, 2},
      {kLi + "\u0301", 5, 2},        // a combining mark joins it
      {kZhong + "\uFE0F", 6, 2},     // so does a variation selector
      {kLi + "\u200D" + kLi, 6, 2},  // a joiner too, but no ideograph after it
      {"\u4E00\u3042", 3, 2},        // hiragana after it
      {"\u33FF", 3, 2},              // beside the ranges: the tables say
  };
  for (const Cluster& c : clusters) {
    const Grapheme grapheme = FirstGrapheme(c.text);
    EXPECT_EQ(grapheme.length, c.length) << c.text;
    EXPECT_EQ(grapheme.width, c.width) << c.text;
    EXPECT_TRUE(grapheme.has_base) << c.text;
    EXPECT_FALSE(grapheme.control) << c.text;
  }
}

TEST(ConsoleSizes, TheSmallestScreenScrollsItsFirstRowOnly) {
  HeadlessBackend backend;
  // The smallest screen has two rows and two columns, so one wide character fills a row and row 1
  // is all that scrolls.
  Console console(backend, kMinimumRows, kMinimumColumns);
  console.PlaceCursor(2, 1);
  console.WriteText("zz");
  console.PlaceCursor(1, 1);
  console.WriteUtf8(kLi);
  EXPECT_EQ(console.screen().cursor.column, 3) << "pending";
  EXPECT_EQ(console.CursorRow(), 1) << "row 1 is the last row that scrolls";
  // Writing at the pending position wraps from row 1. As that is the last scrolling row, its old
  // content scrolls away and "x" lands on row 1 again, while "zz" below stays.
  console.WriteText("x");
  EXPECT_EQ(Cells(console, 1, 1, 2), (std::vector<std::string>{"x", " "}));
  EXPECT_EQ(Cells(console, 2, 1, 2), (std::vector<std::string>{"z", "z"}));
  EXPECT_THROW(console.PlaceCursor(3, 1), FatalError);
  EXPECT_THROW(console.PlaceCursor(1, 3), FatalError);
}

TEST(ConsoleSizes, TheLargestScreenKeepsItsLastRowOutOfScrolling) {
  HeadlessBackend backend;
  Console console(backend, kMaximumRows, kMaximumColumns);
  console.PlaceCursor(kMaximumRows, kMaximumColumns);
  // A character in the very last cell leaves the cursor pending at one past the last column and
  // scrolls nothing, so "Z" must still be there at the end.
  console.WriteText("Z");
  EXPECT_EQ(console.screen().cursor.column, kMaximumColumns + 1);
  console.PlaceCursor(1, 1);
  console.WriteText("top");
  console.PlaceCursor(kMaximumRows - 1, kMaximumColumns - 1);
  // The wide character fills the last two columns of the last scrolling row. Only the "b" that
  // follows causes the wrap, which moves the wide character up one row and puts "b" in column 1
  // below it.
  console.WriteUtf8(kLi);
  console.WriteUtf8("b");  // wraps from the last scrolling row: one scroll
  EXPECT_EQ(console.screen().at(kMaximumRows - 2, kMaximumColumns - 1).text.wide(), true);
  EXPECT_EQ(console.screen().at(kMaximumRows - 1, 1).code, 'b');
  EXPECT_EQ(console.screen().at(kMaximumRows, kMaximumColumns).code, 'Z');
  EXPECT_EQ(console.screen().at(1, 1).code, ' ') << "row 1 scrolled away";
}

TEST(ConsoleSizes, SizesOutsideTheLimitsAreRefused) {
  HeadlessBackend backend;
  // The first four pairs each break one limit, below the minimum or one above the maximum, with
  // the other dimension valid. A check that skipped one side would let its pair through.
  for (auto [rows, columns] :
       {std::pair{1, 80}, {25, 1}, {kMaximumRows + 1, 80}, {25, kMaximumColumns + 1}, {0, 0}}) {
    EXPECT_THROW(Console(backend, rows, columns), std::invalid_argument) << rows << "x" << columns;
  }
  Console console(backend);
  EXPECT_THROW(console.Resize(1, 1), std::invalid_argument);
  // A refused resize must leave the console as it was, here with its default number of rows.
  EXPECT_EQ(console.rows(), kRows);
}

TEST(ConsoleSizes, ResizingKeepsTheTopLeft) {
  HeadlessBackend backend;
  Console console(backend, 5, 10);
  console.WriteUtf8("abcdefgh" + kLi);  // 李 in columns 9-10
  console.PlaceCursor(4, 5);
  console.SetColours(15, 1);
  // Nine columns keep the left half of the wide character in column 9 and cut off the right half
  // in column 10. The cursor moves from row 4 to row 3, the new last row, and its column 5 still
  // fits.
  console.Resize(3, 9);
  EXPECT_EQ(Cells(console, 1, 1, 9),
            (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", " "}))
      << "the wide character cut in half is blanked";
  EXPECT_EQ(console.screen().cursor.row, 3);
  EXPECT_EQ(console.screen().cursor.column, 5);

  // Growing adds cells in the colours current at that moment, 15 on 1, and leaves the kept text
  // where it was.
  console.Resize(6, 12);
  EXPECT_EQ(console.screen().at(6, 12), (Cell{' ', 15, 1})) << "new cells are blanks";
  EXPECT_EQ(console.screen().at(1, 8).code, 'h');
  console.PlaceCursor(6, 12);
  console.WriteText("x");
  console.Resize(6, 11);
  // The cursor was pending at 13 on a row of 12 columns. With 11 columns the pending position is
  // 12, so the state is carried over, not just the number.
  EXPECT_EQ(console.screen().cursor.column, 12) << "still pending";
}

}  // namespace
}  // namespace maskfield
