// The output a script reads: shell quoting that eval gives back exactly, and JSON that any
// parser takes, whatever the value holds.

#include <gtest/gtest.h>

#include <maskfield/prompt/result_text.hpp>

namespace maskfield::prompt {
namespace {

TEST(ShellQuoted, QuotesEveryValueSoThatTheShellReadsItBack) {
  const struct {
    const char* text;
    const char* quoted;
  } cases[] = {
      {"", "''"},
      {"plain", "'plain'"},
      {"it's", "'it'\\''s'"},
      {"''", "''\\'''\\'''"},
      {"$(rm -rf ~) `x` \\ \"", "'$(rm -rf ~) `x` \\ \"'"},
      {"two\nlines", "'two\nlines'"},
      {"Jos\xc3\xa9", "'Jos\xc3\xa9'"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShellQuoted(c.text), c.quoted) << c.text;
}

TEST(JsonString, EscapesWhatJsonCannotCarryAndKeepsUnicode) {
  const struct {
    std::string text;
    const char* json;
  } cases[] = {
      {"", "\"\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
      {"\x7f", "\"\x7f\""},
      {"Jos\xc3\xa9 \xe2\x82\xac", "\"Jos\xc3\xa9 \xe2\x82\xac\""},
      // Invalid UTF-8: a lone continuation byte, a cut sequence, an overlong slash, a surrogate.
      {"\x80", "\"\\ufffd\""},
      {"a\xc3", "\"a\\ufffd\""},
      {"\xc0\xaf", "\"\\ufffd\\ufffd\""},
      {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

TEST(ResultText, WritesEachFormat) {
  const std::vector<NamedValue> values = {{"phone", "4155550123"}, {"name", "O'Brien"}};
  EXPECT_EQ(ResultText(OutputFormat::kText, values), "4155550123\n");
  EXPECT_EQ(ResultText(OutputFormat::kLines, values), "phone=4155550123\nname=O'Brien\n");
  EXPECT_EQ(ResultText(OutputFormat::kShell, values), "phone='4155550123'\nname='O'\\''Brien'\n");
  EXPECT_EQ(ResultText(OutputFormat::kJson, values),
            "{\"phone\":\"4155550123\",\"name\":\"O'Brien\"}\n");
  EXPECT_EQ(ResultText(OutputFormat::kText, {{"value", ""}}), "\n");
  // A toggle is a JSON boolean and 1 or 0 elsewhere; a number a JSON number, null when blank.
  const std::vector<NamedValue> typed = {{.name = "ok", .value = "1", .toggle = true},
                                         {.name = "gift", .value = "0", .toggle = true},
                                         {.name = "qty", .value = "12", .number = true},
                                         {.name = "sum", .value = "", .number = true}};
  EXPECT_EQ(ResultText(OutputFormat::kJson, typed),
            "{\"ok\":true,\"gift\":false,\"qty\":12,\"sum\":null}\n");
  EXPECT_EQ(ResultText(OutputFormat::kShell, typed), "ok='1'\ngift='0'\nqty='12'\nsum=''\n");
}

}  // namespace
}  // namespace maskfield::prompt
