// A terminal narrower than a field's row: the labels are cut first, down to a few characters, and
// then the field being edited shows the part around its cursor, a '<' or '>' where it is cut, so
// that what is typed is always in sight.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/prompt/prompt_form.hpp>

#include "support/screen_text.hpp"

namespace maskfield::prompt {
namespace {

using testing::Utf8RowText;

PromptRequest Request(std::vector<std::string_view> arguments) {
  ParsedArguments parsed = ParseArguments(arguments);
  if (auto* error = std::get_if<UsageError>(&parsed)) ADD_FAILURE() << error->message;
  return std::get<PromptRequest>(parsed);
}

// A label of four columns, which is never cut.
const std::string kAddress = "address|Addr|" + std::string(60, '#');

std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key::Character(char32_t(c)));
  return keys;
}

// The prompt's form of the field `spec` and a short one after it, on a console of
// `console_columns`.
struct NarrowForm {
  NarrowForm(const std::string& spec, int console_columns)
      : console(backend, 25, console_columns),
        form(MakeForm(Request({"--field", spec, "--field", "b|B|99"}))) {
    form.Start();
  }
  // Laid out for `columns`, given `keys`, then drawn.
  void Draw(int columns, const std::vector<Key>& keys = {}) {
    form.Resize(25, columns);
    for (const Key& key : keys) form.HandleKey(key);
    form.Draw(console);
  }
  std::string Row(int row) const { return Utf8RowText(console, row, 1, console.columns()); }

  HeadlessBackend backend;
  Console console;
  Form form;
};

// The prompt's first row after `keys`, the form drawn on a console of `columns`, and the cursor's
// column there.
std::pair<std::string, int> EditedRow(const std::string& spec, const std::vector<Key>& keys,
                                      int columns) {
  NarrowForm narrow(spec, columns);
  narrow.Draw(columns, keys);
  return {narrow.Row(1), narrow.console.CursorColumn()};
}

TEST(NarrowTerminal, TheEditedFieldShowsThePartAroundItsCursor) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWX";
  // 50 columns: the label's 5, then 45 of the field's 60.
  const std::string wide = "address|Addr|" + std::string(100, '#');
  const auto typed_then = [&](std::string_view text, Key key, int times) {
    std::vector<Key> keys = Typed(text);
    for (int i = 0; i < times; ++i) keys.push_back(key);
    return keys;
  };
  const struct {
    std::string what;
    const std::string& spec;
    std::vector<Key> keys;
    std::string row;
    int cursor_column;
  } cases[] = {
      {"the start, the rest cut", kAddress, Typed("abc"), "Addr abc" + std::string(41, ' ') + ">",
       9},
      // The cursor in the field's last 44 columns: '<' and those.
      {"typed past the room", kAddress, Typed(alphabet.substr(0, 45)),
       "Addr <" + alphabet.substr(16, 29) + std::string(15, ' '), 36},
      // The cursor just after the field's last character, in a column of its own.
      {"the whole field typed", kAddress, Typed(alphabet), "Addr <" + alphabet.substr(17) + " ",
       50},
      {"back where the start shows", kAddress, typed_then(alphabet, key::Left, 20),
       "Addr " + alphabet.substr(0, 44) + ">", 46},
      // A field over twice the room: cut at both ends, the cursor next to the '>'.
      {"in the middle of a long field", wide, typed_then(alphabet, key::Left, 10),
       "Addr <" + alphabet.substr(8, 43) + ">", 49},
  };
  for (const auto& c : cases) {
    const auto [row, cursor] = EditedRow(c.spec, c.keys, 50);
    EXPECT_EQ(row, c.row) << c.what;
    EXPECT_EQ(cursor, c.cursor_column) << c.what;
  }
  // Wide enough: the field as it is.
  EXPECT_EQ(EditedRow(kAddress, Typed("abc"), 100).first.substr(0, 9), "Addr abc ");
}

TEST(NarrowTerminal, TheLabelIsCutBeforeTheField) {
  // The row takes 47 columns: a label of 16, a blank, a field of 30.
  const std::string delivery = "address|Delivery address|" + std::string(30, '#');
  const std::string kanji = "address|配送先の住所|" + std::string(30, '#');  // 12 columns
  const struct {
    std::string what;
    const std::string& spec;
    int columns;
    std::string row;
    int cursor_column;
  } cases[] = {
      {"room for the whole row", delivery, 47, "Delivery address abc" + std::string(27, ' '), 21},
      {"three columns short", delivery, 44, "Delivery add… abc" + std::string(27, ' '), 18},
      {"seven columns short", delivery, 40, "Delivery… abc" + std::string(27, ' '), 14},
      // The label down to three characters and "…": then the field is cut, around its cursor.
      {"the label as short as it goes", delivery, 20, "Del… abc" + std::string(11, ' ') + ">", 9},
      {"a wide character that does not fit", kanji, 39, "配送先 … abc" + std::string(27, ' '), 13},
      {"wide characters that fit", kanji, 40, "配送先の… abc" + std::string(27, ' '), 14},
  };
  for (const auto& c : cases) {
    const auto [row, cursor] = EditedRow(c.spec, Typed("abc"), c.columns);
    EXPECT_EQ(row, c.row) << c.what;
    EXPECT_EQ(cursor, c.cursor_column) << c.what;
  }
  // Laid out again narrower, over what it drew wider: where the label and field stood is blank.
  NarrowForm shrunk(delivery, 50);
  shrunk.Draw(47, Typed("abc"));
  shrunk.Draw(40);
  EXPECT_EQ(shrunk.Row(1), "Delivery… abc" + std::string(37, ' '));
  // What is typed at 20 columns stays in sight, and the other field's short label stays whole.
  NarrowForm narrow(delivery, 20);
  narrow.Draw(20, Typed("abcdefghijklmnopqrst"));
  EXPECT_EQ(narrow.Row(1), "Del… <qrst" + std::string(10, ' '));
  EXPECT_EQ(narrow.console.CursorColumn(), 11);
  EXPECT_EQ(narrow.Row(2).substr(0, 6), "B     ");
}

TEST(NarrowTerminal, TypedCharactersStayInSightAfterTheTerminalShrinks) {
  HeadlessBackend backend;
  backend.PushResize(25, 100);
  Console console(backend, 25, 100);
  const PromptRequest request = Request({"--field", kAddress, "--field", "b|B|99"});
  backend.Push({"a", "b", "c"});
  backend.PushResize(25, 50);
  for (char c : std::string("defghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRST")) {
    backend.Push(std::string(1, c));
  }
  backend.Push(key::PgDn);
  const PromptOutcome outcome = RunPrompt(console, request);
  ASSERT_TRUE(outcome.submitted);
  EXPECT_EQ(outcome.values[0].value, "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRST");
}

}  // namespace
}  // namespace maskfield::prompt
