// The text area's text apart from any screen: how it wraps into rows, and what each key does to
// the text and the cursor, as tables.

#include <gtest/gtest.h>

#include <maskfield/console/key.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/text_area_text.hpp>

namespace maskfield {
namespace {

using Effect = TextAreaText::Effect;

std::vector<TextCluster> Clusters(std::string_view text) {
  const auto clusters = TextClusters(text);
  EXPECT_TRUE(clusters.has_value()) << text;
  return clusters.value_or(std::vector<TextCluster>{});
}

// Each row as the clusters it holds, the newline or the space it breaks at included.
std::vector<std::string> RowsOf(std::string_view text, int columns) {
  const std::vector<TextCluster> clusters = Clusters(text);
  std::vector<std::string> rows;
  for (const WrappedRow& row : WrapClusters(clusters, columns)) {
    std::string held;
    for (std::size_t i = row.begin; i < row.end; ++i) held += clusters[i].text;
    rows.push_back(held);
  }
  return rows;
}

TEST(WrapClusters, WordsStayWholeAndTheEndHasARowForTheCursor) {
  const struct {
    std::string text;
    int columns;
    std::vector<std::string> rows;
  } cases[] = {
      {"", 10, {""}},
      {"hello", 10, {"hello"}},
      {"hello world", 10, {"hello ", "world"}},
      {"the quick brown fox", 10, {"the quick ", "brown fox"}},
      // A full last row: the cursor after it stands on a row of its own.
      {"hello worl", 10, {"hello worl", ""}},
      {"aa bb cc dd", 5, {"aa bb ", "cc dd", ""}},
      // The space a row breaks at stands past its end.
      {"abcdefghij k", 10, {"abcdefghij ", "k"}},
      // A word longer than a row is broken where the row ends.
      {"abcdefghijklmno", 10, {"abcdefghij", "klmno"}},
      {"ab abcdefghijklmno", 10, {"ab ", "abcdefghij", "klmno"}},
      {"one\ntwo", 10, {"one\n", "two"}},
      {"one\n", 10, {"one\n", ""}},
      {"\n\n", 10, {"\n", "\n", ""}},
      {"a\r\nb\rc", 10, {"a\n", "b\n", "c"}},
      // A wide character that would straddle the end goes to the next row.
      {"李小龍李小", 9, {"李小龍李", "小"}},
      {"abcd李", 5, {"abcd", "李"}},
      {"Ιωάννης Παπαδόπουλος", 10, {"Ιωάννης ", "Παπαδόπουλ", "ος"}},
  };
  for (const auto& c : cases) EXPECT_EQ(RowsOf(c.text, c.columns), c.rows) << c.text;
}

TEST(TextClusters, TakesWhatACellShowsAndNewlinesOnly) {
  EXPECT_EQ(Clusters("a\tb").size(), 3u);
  EXPECT_EQ(Clusters("e\xcc\x81").size(), 1u);  // e and a combining acute: one cluster
  EXPECT_FALSE(TextClusters("a\x01").has_value());
  EXPECT_FALSE(TextClusters("\xe2\x80\xae").has_value());  // it would reorder the text
  EXPECT_FALSE(TextClusters("\xff").has_value());
}

// A key script: characters as typed, <Name> for a named key, <Paste:text> for a paste.
std::vector<Key> Keys(std::string_view script) {
  static const std::pair<std::string_view, NamedKey> kNames[] = {
      {"Enter", NamedKey::Enter}, {"Backspace", NamedKey::Backspace},
      {"Del", NamedKey::Del},     {"Left", NamedKey::Left},
      {"Right", NamedKey::Right}, {"Up", NamedKey::Up},
      {"Down", NamedKey::Down},   {"Home", NamedKey::Home},
      {"End", NamedKey::End},     {"CtrlE", NamedKey::CtrlE},
      {"Tab", NamedKey::Tab},     {"Esc", NamedKey::Esc},
  };
  std::vector<Key> keys;
  while (!script.empty()) {
    if (script.starts_with("<Paste:")) {
      const std::size_t end = script.find('>');
      keys.push_back(Key::Paste(script.substr(7, end - 7)));
      script.remove_prefix(end + 1);
      continue;
    }
    if (script[0] == '<') {
      const std::size_t end = script.find('>');
      const std::string_view name = script.substr(1, end - 1);
      bool found = false;
      for (const auto& [text, key] : kNames) {
        if (text == name) {
          keys.push_back(key);
          found = true;
        }
      }
      EXPECT_TRUE(found) << name;
      script.remove_prefix(end + 1);
      continue;
    }
    char32_t c = 0;
    const std::size_t length = Utf8CharacterLength(script, c);
    keys.push_back(Key::Character(c));
    script.remove_prefix(length);
  }
  return keys;
}

struct KeyCase {
  std::string preset;
  int columns;
  std::size_t max_length;
  std::string keys;
  std::string text;  // afterwards
  std::size_t row;   // the cursor's row and column afterwards
  int column;
  Effect last;  // what the last key did
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.preset) << " + " << ::testing::PrintToString(c.keys) << " at "
       << c.columns << " columns";
}

class TextAreaKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TextAreaKeys, EditTheTextAndMoveTheCursor) {
  const KeyCase& c = GetParam();
  TextAreaText text(c.columns, c.max_length, Clusters(c.preset));
  Effect last = Effect::kNoMeaning;
  for (const Key& key : Keys(c.keys)) last = text.HandleKey(key);
  EXPECT_EQ(text.Text(), c.text);
  EXPECT_EQ(text.CursorRow(), c.row);
  EXPECT_EQ(text.CursorColumn(), c.column);
  EXPECT_EQ(last, c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextAreaKeys,
    ::testing::Values(
        // Typing and Enter; the cursor follows on the new line.
        KeyCase{"", 20, 60, "one<Enter>two", "one\ntwo", 1, 3, Effect::kTaken},
        KeyCase{"", 10, 60, "hello world", "hello world", 1, 5, Effect::kTaken},
        // A space that fills a row sends the cursor to the next.
        KeyCase{"abcd", 5, 60, "e ", "abcde ", 1, 0, Effect::kTaken},
        KeyCase{"", 4, 60, "李小龍", "李小龍", 1, 2, Effect::kTaken},
        // Up and Down between rows, keeping the column they started from.
        KeyCase{"one\ntwo", 20, 60, "<Up>", "one\ntwo", 0, 3, Effect::kTaken},
        KeyCase{"one\ntwo", 20, 60, "<Up><Up>", "one\ntwo", 0, 3, Effect::kOffTop},
        KeyCase{"one\ntwo", 20, 60, "<Down>", "one\ntwo", 1, 3, Effect::kOffBottom},
        KeyCase{"abcdef\nab\nabcdef", 20, 60, "<Up>", "abcdef\nab\nabcdef", 1, 2, Effect::kTaken},
        KeyCase{"abcdef\nab\nabcdef", 20, 60, "<Up><Up>", "abcdef\nab\nabcdef", 0, 6,
                Effect::kTaken},
        KeyCase{"abcdef\nab\nabcdef", 20, 60, "<Up><Left><Up>", "abcdef\nab\nabcdef", 0, 1,
                Effect::kTaken},
        KeyCase{"hello world", 10, 60, "<Up>", "hello world", 0, 5, Effect::kTaken},
        // Up and Down over wide characters land on a character's start.
        KeyCase{"a李小\nabcdef", 20, 60, "<Left><Left><Up>", "a李小\nabcdef", 0, 3, Effect::kTaken},
        // Home and End on the cursor's row, wrapped or not.
        KeyCase{"hello world", 10, 60, "<Home>", "hello world", 1, 0, Effect::kTaken},
        KeyCase{"hello world", 10, 60, "<Up><Home><End>", "hello world", 0, 5, Effect::kTaken},
        KeyCase{"one\ntwo", 20, 60, "<Up><Home><End>", "one\ntwo", 0, 3, Effect::kTaken},
        KeyCase{"one", 20, 60, "<End>", "one", 0, 3, Effect::kNoMeaning},
        // Left and Right across lines; Backspace and Del join them.
        KeyCase{"ab\ncd", 20, 60, "<Home><Left>", "ab\ncd", 0, 2, Effect::kTaken},
        KeyCase{"ab\ncd", 20, 60, "<Up><End><Right>", "ab\ncd", 1, 0, Effect::kTaken},
        KeyCase{"one\ntwo", 20, 60, "<Home><Backspace>", "onetwo", 0, 3, Effect::kTaken},
        KeyCase{"one\ntwo", 20, 60, "<Up><End><Del>", "onetwo", 0, 3, Effect::kTaken},
        KeyCase{"one", 20, 60, "<Del>", "one", 0, 3, Effect::kNoMeaning},
        KeyCase{"one", 20, 60, "<Home><Backspace>", "one", 0, 0, Effect::kNoMeaning},
        KeyCase{"李小", 20, 60, "<Backspace>x", "李x", 0, 3, Effect::kTaken},
        // Typing in the middle rewraps what follows: "bbbb" goes to the next row, and Down
        // reaches it.
        KeyCase{"aaaa bbbb", 10, 60, "<Home><Right><Right><Right><Right>cc<Down>", "aaaacc bbbb", 1,
                4, Effect::kTaken},
        // The maximum length, newlines counted; a paste is cut there.
        KeyCase{"abcde", 20, 5, "f", "abcde", 0, 5, Effect::kRefused},
        KeyCase{"abcd", 20, 5, "<Enter><Enter>", "abcd\n", 1, 0, Effect::kRefused},
        KeyCase{"", 20, 5, "<Paste:abcdefgh>", "abcde", 0, 5, Effect::kTaken},
        // A paste keeps its newlines, makes a tab a space and drops what no cell shows.
        KeyCase{"", 20, 60,
                "<Paste:a\r\nb\tc\x01"
                "d>",
                "a\nb cd", 1, 4, Effect::kTaken},
        KeyCase{"", 20, 60, "<Paste:\x01>", "", 0, 0, Effect::kNoMeaning},
        // What the text does not take.
        KeyCase{"e", 20, 60, "\xcc\x81", "e", 0, 1, Effect::kRefused},
        KeyCase{"", 20, 60, "\xe2\x80\xae", "", 0, 0, Effect::kRefused},
        KeyCase{"ab", 20, 60, "<Tab>", "ab", 0, 2, Effect::kNoMeaning},
        KeyCase{"ab", 20, 60, "\x7f", "ab", 0, 2, Effect::kNoMeaning},
        KeyCase{"ab", 20, 60, "\xc2\x85", "ab", 0, 2, Effect::kNoMeaning},  // a C1 control
        KeyCase{"ab", 20, 60, "<Esc>", "ab", 0, 2, Effect::kNoMeaning},
        // Ctrl-E clears it all.
        KeyCase{"one\ntwo", 20, 60, "<CtrlE>", "", 0, 0, Effect::kTaken},
        KeyCase{"", 20, 60, "<CtrlE>", "", 0, 0, Effect::kNoMeaning}));

TEST(TextAreaText, RowsShowTheirCharactersPaddedToTheColumns) {
  TextAreaText text(10, 60, Clusters("abcdefghij k\nli\xe6\x9d\x8e"));
  ASSERT_EQ(text.rows().size(), 3u);
  EXPECT_EQ(text.RowText(0), "abcdefghij");  // the space it breaks at is not drawn
  EXPECT_EQ(text.RowText(1), "k         ");
  EXPECT_EQ(text.RowText(2), "li\xe6\x9d\x8e      ");
  // Before the space past the full row, the cursor keeps to the last column.
  text.PlaceCursor(0, 99);
  EXPECT_EQ(text.cursor(), 10u);
  EXPECT_EQ(text.CursorColumn(), 9);
}

TEST(TextAreaText, AKeyOfACluster) {
  TextAreaText text(10, 60);
  for (const std::string_view cluster : {"\xf0\x9f\x87\xa8\xf0\x9f\x87\xbf", "e\xcc\x81"}) {
    EXPECT_EQ(text.HandleKey(Key::Character(cluster)), TextAreaText::Effect::kTaken);
  }
  EXPECT_EQ(text.Text(),
            "\xf0\x9f\x87\xa8\xf0\x9f\x87\xbf"
            "e\xcc\x81");
  EXPECT_EQ(text.CursorColumn(), 3);  // the flag two columns, the accented e one
}

TEST(TextAreaText, APresetLongerThanTheMaximumIsCut) {
  const TextAreaText text(10, 3, Clusters("abcdef"));
  EXPECT_EQ(text.Text(), "abc");
  EXPECT_THROW(TextAreaText(1, 3), std::invalid_argument);
}

}  // namespace
}  // namespace maskfield
