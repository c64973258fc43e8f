#pragma once
// What the prompt writes on standard output once the user submits: the text alone, NAME=value
// lines, lines for a shell's eval, or one JSON object.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maskfield::prompt {

enum class OutputFormat {
  kText,   // the one field's text and a newline
  kLines,  // NAME=value, one line per field
  kShell,  // NAME='value', quoted for eval
  kJson,   // {"NAME":"value","COUNT":12,...} and a newline
};

struct NamedValue {
  std::string name;
  std::string value;    // UTF-8
  bool number = false;  // a numeric field's canonical number: a JSON number, null when blank
  // A multiple choice's chosen ones: a line each for the one field, a JSON array, else `value`
  // (joined with ",").
  std::optional<std::vector<std::string>> items = std::nullopt;
  bool toggle = false;  // "1" or "0": true or false in JSON
};

// `text` in single quotes for a POSIX shell: every character stands for itself, a quote inside
// is written '\''.
std::string ShellQuoted(std::string_view text);
// `text` as a JSON string: quotes, backslashes and control characters escaped, and each byte that
// is not part of valid UTF-8 replaced by U+FFFD, so that the result is valid for any input.
std::string JsonString(std::string_view text);
// The whole output for `values` in `format`; kText writes the first value only.
std::string ResultText(OutputFormat format, const std::vector<NamedValue>& values);

}  // namespace maskfield::prompt
