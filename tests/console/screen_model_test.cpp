/*
 * Checks the bookkeeping that lets a presenter redraw only what changed: version numbers per row,
 * changed column spans, the list of changed rows and the store of text clusters. Writes raise the
 * screen's version, a presenter compares row versions with the last one it saw, and Presented
 * tells the model from where new marks may start. A presenter that saw less than the marks cover
 * must get a wider answer, never a narrower one. Colour limits and the control character test are
 * checked here as well.
 */
#include <maskfield/console/screen_model.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

#include <maskfield/console/colour.hpp>
#include <maskfield/console/control.hpp>

namespace maskfield {
namespace {

static_assert(sizeof(Cell) == 8);
static_assert(Colour(15).bright() && !Colour(7).bright() && !Colour::Default.bright());
// Default is no PC colour, so pc() hands back the fallback it is given; a real colour ignores the
// fallback.
static_assert(Colour::Default.pc(-1) == -1 && Colour(4).pc(-1) == 4);

TEST(Colour, IsAPcColourOrTheTerminalsOwn) {
  EXPECT_NE(Colour::Default, Colour(0));
  EXPECT_NE(Colour::Default, Colour(15));
  for (const int wrong : {-1, 16, 31}) {
    EXPECT_THROW(Colour{wrong}, std::invalid_argument) << wrong;
  }
}

TEST(ControlCharacter, TheC0AndC1ControlsAndDel) {
  // The values sit at the edges of the control ranges: 0 and 0x1F, 0x7F, then 0x80 and 0x9F. The
  // next loop takes their neighbours, space, '~' and 0xA0, which must stay printable.
  for (const char32_t c : {U'\0', U'\t', U'\x1b', U'\x1f', U'\x7f', U'\x80', U'\x85', U'\x9f'}) {
    EXPECT_TRUE(IsControlCharacter(c)) << int(c);
  }
  for (const char32_t c : {U' ', U'~', U'\xa0', U'é', U'\u200e', U'李'}) {
    EXPECT_FALSE(IsControlCharacter(c)) << int(c);
  }
}

// The versions a presenter saw, and what it must visit now.
struct Presenter {
  std::uint64_t seen = 0;
  // Returns one span per row, so index 0 is row 1. A row whose version is not above `seen` gets an
  // empty span without asking the model.
  std::vector<ChangedSpan> Visit(const ScreenModel& screen) {
    std::vector<ChangedSpan> spans;
    for (int row = 1; row <= screen.rows(); ++row) {
      spans.push_back(screen.RowVersion(row) > seen ? screen.ChangedSince(row, seen)
                                                    : ChangedSpan{});
    }
    // `seen` is updated only after all rows were read; updated earlier, it would hide the changes
    // still to be collected.
    seen = screen.version();
    screen.Presented(seen);
    return spans;
  }
};

TEST(ScreenModelChanges, MarkTheRowsAndColumnsThatChanged) {
  ScreenModel screen(4, 10);
  Presenter presenter;
  EXPECT_EQ(presenter.Visit(screen)[3].last, 10) << "a new screen is changed everywhere";
  EXPECT_TRUE(presenter.Visit(screen)[0].empty()) << "nothing since";

  screen.Set(2, 3, Cell{'a'});
  screen.Set(2, 7, Cell{'b'});
  screen.Set(4, 1, Cell{});  // the same as before: no change
  // Asks for two cells from column 5 and changes only the second. The whole requested stretch is
  // marked, columns 5 and 6, which gives the span 4 to 6.
  screen.EditRow(3, 5, 2)[1].code = 'c';
  const std::vector<ChangedSpan> spans = presenter.Visit(screen);
  EXPECT_TRUE(spans[0].empty());
  // Spans count from zero and exclude their end: changes in columns 3 and 7 merge into 2 to 7,
  // with the untouched columns between them included.
  EXPECT_EQ(spans[1].first, 2);
  EXPECT_EQ(spans[1].last, 7);
  EXPECT_EQ(spans[2].first, 4);
  EXPECT_EQ(spans[2].last, 6);
  EXPECT_TRUE(spans[3].empty());

  // Marks start afresh after what was presented, and stay true for a presenter that saw less.
  Presenter late{1};  // saw only the new screen
  screen.Set(2, 9, Cell{'d'});
  EXPECT_EQ(presenter.Visit(screen)[1].first, 8);
  EXPECT_EQ(late.Visit(screen)[1].first, 0) << "changes it missed are not known: the whole row";

  // Scrolling rows 1 to 3 marks them over their full width, although most of their cells were
  // blank before and after. Row 4 lies outside the region and stays unmarked.
  screen.ScrollUp(1, 3, Cell{});
  const std::vector<ChangedSpan> scrolled = presenter.Visit(screen);
  EXPECT_EQ(scrolled[0].last - scrolled[0].first, 10);
  EXPECT_EQ(scrolled[2].last - scrolled[2].first, 10);
  EXPECT_TRUE(scrolled[3].empty());
}

TEST(ScreenModelChanges, ListTheRowsChangedSinceTheLastPresentation) {
  ScreenModel screen(1000, 10);
  EXPECT_EQ(screen.RowsChangedSince(0), nullptr) << "a new screen: every row, unlisted";
  screen.Presented(screen.version());
  const std::uint64_t seen = screen.version();
  screen.Set(700, 1, Cell{'a'});
  screen.Set(3, 1, Cell{'b'});
  screen.Set(700, 2, Cell{'c'});
  ASSERT_NE(screen.RowsChangedSince(seen), nullptr);
  // Rows are listed in the order of their first change, and row 700 appears once despite two
  // writes.
  EXPECT_EQ(*screen.RowsChangedSince(seen), (std::vector<int>{700, 3}));
  EXPECT_EQ(screen.RowsChangedSince(seen - 1), nullptr) << "it saw less than the list covers";
  screen.Fill(Cell{});
  EXPECT_EQ(screen.RowsChangedSince(seen), nullptr) << "every row changed";
}

TEST(ScreenModelChanges, ACopyIsAScreenOfItsOwnWithTheSameClusters) {
  ScreenModel screen(3, 3);
  Cell flag{'?'};
  flag.text = CellText::Cluster(screen.Intern("🇯🇵"), true);
  screen.Set(1, 1, flag);
  const ScreenModel copy = screen;
  EXPECT_NE(copy.identity(), screen.identity());
  EXPECT_EQ(copy.ChangedSince(3, 0).last, 3) << "changed everywhere, by its own numbers";
  EXPECT_EQ(copy, screen);
  EXPECT_EQ(copy.Text(copy.at(1, 1)), "🇯🇵");

  // Compacting starts a new store; the old one still names what it named.
  const std::shared_ptr<const ClusterStore> old = screen.clusters();
  // This cluster is stored but no cell uses it, so compacting drops it from the new store.
  screen.Intern("e\u0301");
  screen.CompactClusters();
  EXPECT_NE(screen.clusters(), old);
  EXPECT_EQ(screen.cluster_count(), 1u) << "only the flag is shown";
  EXPECT_EQ(screen.Text(screen.at(1, 1)), "🇯🇵");
  EXPECT_EQ(old->Find("e\u0301").has_value(), true);
  // The copy still refers to the earlier store, so equality cannot rest on cluster numbers or on
  // sharing one store.
  EXPECT_EQ(screen, copy) << "compared by what they show";
}

}  // namespace
}  // namespace maskfield
