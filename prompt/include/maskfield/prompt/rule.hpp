#pragma once
// The checks a script can ask for on a field, written as short words at the command line:
// required, complete, date-mdy, date-dmy, range:MIN..MAX and oneof:A,B,...

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace maskfield::prompt {

struct Rule {
  enum class Kind { kRequired, kComplete, kDateMdy, kDateDmy, kRange, kOneOf };
  Kind kind = Kind::kRequired;
  double min = 0;  // kRange: the bounds, both included
  double max = 0;
  std::vector<std::string> choices = {};  // kOneOf: the allowed texts, UTF-8
  bool operator==(const Rule&) const = default;
};

// The rule that `text` spells, or a message that says what is wrong with it.
std::variant<Rule, std::string> ParseRule(std::string_view text);

}  // namespace maskfield::prompt
