#pragma once
// Every option of maskfield-prompt in one table. A row says what the option is called, what its
// value is called, how --help and the manual page describe it, and which setter records it. The
// parser reads the command line through the table alone; --help, the manual page's SYNOPSIS and
// OPTIONS and the bash and zsh completions are all written from it (options_text.hpp), so an
// option added here is taken, offered and documented everywhere.
//
// To add an option (a field kind among them):
//   1. Write its setter: std::optional<std::string>(ArgumentState&, const Option&, value). The
//      generic ones in argument_state.hpp cover a flag, a value kept once and a repeated value.
//      A kind of field of a form puts its setter and its FieldMaker (arguments.hpp) in files of
//      its own; the setter calls AddFormField(state, option, spec, FieldRequest{.make = Maker}),
//      and the field the maker makes checks the mask and preset given when the command line is
//      read. The layout and the form ask the field what they need; a kind with a check of its
//      own, rows it opens below itself or a value written otherwise than as its text says so in
//      the request's check, rows_below and write.
//   2. Add its row to kOptions in options.cpp, in the section where the help should list it.
//   3. Rebuild the target maskfield_prompt_manual, which rewrites the OPTIONS and SYNOPSIS of
//      docs/man/maskfield-prompt.1.in (a test fails until they match the table).
// The completions and --help follow by themselves.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <maskfield/field/validators.hpp>  // RuleNames(), the names --validate takes

namespace maskfield::prompt {

struct ArgumentState;
struct Option;

// Records the option's value (empty for an option that takes none) in the state; a message that
// names what is wrong when it cannot, written as it goes after the option ("--field 'a|b': ...").
using Setter = std::optional<std::string> (*)(ArgumentState& state, const Option& option,
                                              std::string_view value);

// Where an option belongs, which is also where the help and the manual page list it.
enum class Section {
  kOneField,   // the single field: its kind (--mask, --choices) and what only it has
  kForm,       // a form: its fields, one row each, and its output
  kEachField,  // any field, the single one or a form's (there as NAME=...)
  kAny,        // the whole prompt: number format, time limit, colours
  kAlone,      // answered without a prompt (--help, --version)
};

struct Option {
  std::string_view name = {};      // "--mask"
  std::string_view argument = {};  // what its value is called ("MASK"); empty when it takes none
  std::string_view help = {};      // a short line, for --help and the completions
  // The manual page's paragraph: plain sentences, `bold` (what is typed) and {ITALIC} (what
  // stands for something), sentences on lines of their own.
  std::string_view manual = {};
  Section section = Section::kAny;
  Setter set = nullptr;
  bool repeatable = false;  // may be given more than once; else a second one is refused
  // A field of its own: the single field's kind in kOneField, a form's field in kForm.
  bool field = false;
  // Options of one group cannot be given together ("--upper" and "--lower").
  std::string_view group = {};
  // What to use instead when a kOneField option is given in a form ("use --number-field").
  std::string_view in_a_form = {};
  std::string_view short_name = {};  // "-h"
  // The value may be left out, and is then given only after '=' ("--suggest-paths=NAME").
  bool value_optional = false;
};

// Whether `option`'s value, when written apart from its name, is the next argument.
inline bool TakesNextArgument(const Option& option) {
  return !option.argument.empty() && !option.value_optional;
}

// In the order the help and the manual page present them.
std::span<const Option> Options();

// The option called `name` ("--mask" or its short name, never "--mask=..."), or nullptr.
const Option* FindOption(std::string_view name);

}  // namespace maskfield::prompt
