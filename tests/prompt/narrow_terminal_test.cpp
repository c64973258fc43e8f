// A terminal narrower than a field's row: the field being edited shows the part around its
// cursor, a '<' or '>' where it is cut, so that what is typed is always in sight.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/prompt/prompt_form.hpp>

#include "support/screen_text.hpp"

namespace maskfield::prompt {
namespace {

using testing::RowText;

PromptRequest Request(std::vector<std::string_view> arguments) {
  ParsedArguments parsed = ParseArguments(arguments);
  if (auto* error = std::get_if<UsageError>(&parsed)) ADD_FAILURE() << error->message;
  return std::get<PromptRequest>(parsed);
}

const std::string kAddress = "address|Address|" + std::string(60, '#');

// The prompt's first row after `keys`, the form drawn on a console of `columns`, and the cursor's
// column there.
std::pair<std::string, int> EditedRow(const std::string& spec, const std::vector<Key>& keys,
                                      int columns) {
  HeadlessBackend backend;
  Console console(backend, 25, columns);
  Form form = MakeForm(Request({"--field", spec, "--field", "b|B|99"}));
  form.Start();
  form.Resize(25, columns);
  for (const Key& key : keys) form.HandleKey(key);
  form.Draw(console);
  return {RowText(console, 1, 1, columns), console.CursorColumn()};
}

std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key::Character(char32_t(c)));
  return keys;
}

TEST(NarrowTerminal, TheEditedFieldShowsThePartAroundItsCursor) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWX";
  // 50 columns: the label's 8, then 42 of the field's 60.
  const std::string wide = "address|Address|" + std::string(100, '#');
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
      {"the start, the rest cut", kAddress, Typed("abc"),
       "Address abc" + std::string(38, ' ') + ">", 12},
      // The cursor in the field's last 41 columns: '<' and those.
      {"typed past the room", kAddress, Typed(alphabet.substr(0, 45)),
       "Address <" + alphabet.substr(19, 26) + std::string(15, ' '), 36},
      // The cursor just after the field's last character, in a column of its own.
      {"the whole field typed", kAddress, Typed(alphabet), "Address <" + alphabet.substr(20) + " ",
       50},
      {"back where the start shows", kAddress, typed_then(alphabet, key::Left, 20),
       "Address " + alphabet.substr(0, 41) + ">", 49},
      // A field over twice the room: cut at both ends, the cursor next to the '>'.
      {"in the middle of a long field", wide, typed_then(alphabet, key::Left, 10),
       "Address <" + alphabet.substr(11, 40) + ">", 49},
  };
  for (const auto& c : cases) {
    const auto [row, cursor] = EditedRow(c.spec, c.keys, 50);
    EXPECT_EQ(row, c.row) << c.what;
    EXPECT_EQ(cursor, c.cursor_column) << c.what;
  }
  // Wide enough: the field as it is.
  EXPECT_EQ(EditedRow(kAddress, Typed("abc"), 100).first.substr(0, 12), "Address abc ");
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
