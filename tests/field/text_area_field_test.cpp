// The text area as a kind of field: its view of several rows, scrolling to the cursor, the keys
// that end it, and inside a Form on the headless console, laid out over its rows, drawn, clicked
// and left.

#include <gtest/gtest.h>

#include <memory>

#include <maskfield/console/console.hpp>
#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/field/text_area_field.hpp>

#include "support/screen_text.hpp"

namespace maskfield {
namespace {

using testing::RowText;

std::vector<std::string> Rows(const FieldView& view) {
  std::vector<std::string> rows = {view.text};
  rows.insert(rows.end(), view.rows_below.begin(), view.rows_below.end());
  return rows;
}

TEST(TextAreaField, ShowsItsRowsAndScrollsToTheCursor) {
  TextAreaField area(2, 6, "one\ntwo");
  EXPECT_EQ(area.width(), 6);
  EXPECT_EQ(area.height(), 2);
  EXPECT_EQ(area.max_length(), 12u);
  EXPECT_EQ(Rows(area.View()), (std::vector<std::string>{"one   ", "two   "}));
  EXPECT_EQ(area.View().cursor, (FieldCursor{3, true, CursorShape::Line, 1}));
  // A third line scrolls the first out of sight; going back up brings it back.
  area.HandleKey(NamedKey::Enter);
  area.HandleKey(Key::Character(U'李'));
  EXPECT_EQ(Rows(area.View()), (std::vector<std::string>{"two   ", "李    "}));
  EXPECT_EQ(area.View().cursor.row, 1);
  area.HandleKey(NamedKey::Up);
  area.HandleKey(NamedKey::Up);
  EXPECT_EQ(Rows(area.View()), (std::vector<std::string>{"one   ", "two   "}));
  EXPECT_EQ(area.View().cursor, (FieldCursor{2, true, CursorShape::Line, 0}));
  EXPECT_EQ(area.Text(), "one\ntwo\n李");
}

TEST(TextAreaField, EndsOnItsEdgesAndOnCtrlDButNotOnEnter) {
  const struct {
    const char* what;
    std::vector<Key> keys;
    std::optional<ExitKey> ended;
  } cases[] = {
      {"Enter is a new line", {NamedKey::Enter}, std::nullopt},
      {"Ctrl-D ends as Enter", {Key::Character(4)}, ExitKey::Enter},
      {"Up on the first row", {NamedKey::Up, NamedKey::Up}, ExitKey::Up},
      {"Down on the last row", {NamedKey::Down}, ExitKey::Down},
      {"Up between rows", {NamedKey::Up}, std::nullopt},
      {"Tab", {NamedKey::Tab}, ExitKey::Tab},
      {"Esc", {NamedKey::Esc}, ExitKey::Esc},
  };
  for (const auto& c : cases) {
    TextAreaField area(3, 10, "one\ntwo", 0, {}, ExitKeys::All());
    for (const Key& key : c.keys) area.HandleKey(key);
    EXPECT_EQ(area.exit_key(), c.ended) << c.what;
  }
  // Without Up among the exit keys, Up on the first row does nothing.
  TextAreaField alone(3, 10, "one");
  EXPECT_EQ(alone.HandleKey(NamedKey::Up).effect, KeyEffect::NoMeaning);
  EXPECT_FALSE(alone.ended());
}

TEST(TextAreaField, RefusesASizeOrPresetItCannotHold) {
  EXPECT_THROW(TextAreaField(0, 10), std::invalid_argument);
  EXPECT_THROW(TextAreaField(3, 1), std::invalid_argument);
  EXPECT_THROW(TextAreaField(1, 4, "abcde"), std::invalid_argument);
  EXPECT_THROW(TextAreaField(2, 10, "a\x01"), std::invalid_argument);
  EXPECT_NO_THROW(TextAreaField(1, 4, "abcdefgh", 8));
}

TEST(TextAreaField, AFormPutsTheNextFieldBelowItsRowsAndDrawsThemAll) {
  Form form({.first_row = 2, .label_column = 1, .message_row = 0});
  form.Add({.name = "note",
            .label = "Note",
            .field = std::make_unique<TextAreaField>(3, 12, "the quick brown fox")});
  form.Add({.name = "city", .label = "City", .field = std::make_unique<StringField>("#####", "")});
  EXPECT_EQ(form.row(1), 5);
  EXPECT_EQ(form.Extent(), (FormExtent{5, 17}));

  HeadlessBackend keys;
  keys.Push(key::Enter);  // a new line at the end
  keys.Type("jumps");
  keys.Push(key::Down);  // on the last row: the next field
  keys.Type("Oslo");
  keys.Push(key::Up);  // back, onto the text area's last row
  keys.Type("!");
  keys.Push(key::Tab);
  keys.Push(key::Enter);
  Console console(keys);
  const FormResult result = form.Run(console);
  ASSERT_TRUE(result.submitted);
  EXPECT_EQ(result.find("note")->text, "the quick brown fox\njumps!");
  EXPECT_EQ(result.find("city")->text, "Oslo");
  EXPECT_EQ(RowText(console, 2, 1, 17), "Note the quick   ");
  EXPECT_EQ(RowText(console, 3, 1, 17), "     brown fox   ");
  EXPECT_EQ(RowText(console, 4, 1, 17), "     jumps!      ");
  EXPECT_EQ(RowText(console, 5, 1, 17), "City Oslo        ");
}

TEST(TextAreaField, AClickOnARowPutsTheCursorThere) {
  Form form({.first_row = 1, .label_column = 1, .message_row = 0});
  form.Add({.name = "a", .label = "A", .field = std::make_unique<StringField>("###", "")});
  form.Add({.name = "note",
            .label = "N",
            .field = std::make_unique<TextAreaField>(3, 10, "one\ntwo\nthree")});
  // Row 3 of the screen is the text area's second row; column 4 its second column.
  EXPECT_TRUE(form.HandleKey(Key::Click(3, 4)).moved);
  EXPECT_EQ(form.field(1).View().cursor, (FieldCursor{1, true, CursorShape::Line, 1}));
  form.HandleKey(Key::Character(U'x'));
  EXPECT_EQ(form.field(1).Text(), "one\ntxwo\nthree");
}

}  // namespace
}  // namespace maskfield
