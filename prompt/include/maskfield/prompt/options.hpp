#pragma once
// Every option of maskfield-prompt in one table. The parser learns from it which options exist and
// which take a value; the shell completions are made from it, and tests hold the help and the
// manual page to it, so that an option added here is offered and documented everywhere.

#include <span>
#include <string_view>

namespace maskfield::prompt {

struct Option {
  std::string_view name;         // "--mask"
  std::string_view argument;     // what its value is called ("MASK"); empty when it takes none
  std::string_view description;  // one line, for the completions
  bool repeatable = false;       // may be given more than once
};

// In the order the help and the manual page present them.
std::span<const Option> Options();

// The option called `name` ("--mask", never "--mask=..."), or nullptr.
const Option* FindOption(std::string_view name);

// The check names that --validate takes, as they begin: "range:" and "oneof:" go on with their
// bounds or values.
std::span<const std::string_view> RuleNames();

}  // namespace maskfield::prompt
