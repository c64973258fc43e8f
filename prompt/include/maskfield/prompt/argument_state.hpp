#pragma once
// What the command line has said so far, as the options' setters record it. The parser calls a
// row's setter for each option given (options.hpp) and, once every argument is read, makes the
// request from the state, checking what only the whole command line shows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/errors.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/options.hpp>

namespace maskfield::prompt {

// What the program answers without a prompt.
enum class Answer { kPrompt, kHelp, kVersion };

struct ArgumentState {
  Answer answer = Answer::kPrompt;
  std::vector<const Option*> given;  // each option as given, in order

  // The single field.
  std::optional<std::string_view> mask, label, preset, choices, name, date;
  std::optional<std::string_view> text;  // a text area's ROWSxCOLUMNS
  bool number = false, secret = false, multiple = false;

  // A form's fields as given, and how each was given, for messages ("--field 'a|A|9'").
  std::vector<FieldRequest> fields;
  std::vector<std::string> field_options;
  std::optional<OutputFormat> output;

  // Any field's, resolved once the fields are known: NAME=... in a form.
  std::vector<std::string_view> rules, messages, optionals, placeholders, hints;
  // History and suggestions, each [NAME=]VALUE (field_aid_options.cpp), and the fields that
  // suggest paths: a form's field's NAME, "" for the single field.
  std::vector<std::string_view> histories, suggestions, suggestion_files, path_suggestions;
  LetterCase letter_case = LetterCase::AsTyped;

  // The whole prompt's.
  std::optional<std::string_view> decimal_point, group_separator, timeout, colours, on_timeout,
      date_output;
  bool locale_numbers = false, plain = false, countdown = false;
};

// `text` quoted for a message: at most 60 characters of it, control characters made visible.
inline std::string Quoted(std::string_view text) {
  return QuotedArgument(text);
}

// The generic setters. Keep: the value, kept as given. Collect: one value more. Raise: a flag.
// Choose: a fixed value, for an option that takes none (--upper, --json).
template <auto kMember>
std::optional<std::string> Keep(ArgumentState& state, const Option&, std::string_view value) {
  state.*kMember = value;
  return std::nullopt;
}
template <auto kMember>
std::optional<std::string> Collect(ArgumentState& state, const Option&, std::string_view value) {
  (state.*kMember).push_back(value);
  return std::nullopt;
}
template <auto kMember>
std::optional<std::string> Raise(ArgumentState& state, const Option&, std::string_view) {
  state.*kMember = true;
  return std::nullopt;
}
template <auto kMember, auto kValue>
std::optional<std::string> Choose(ArgumentState& state, const Option&, std::string_view) {
  state.*kMember = kValue;
  return std::nullopt;
}

// A form's field from NAME|LABEL|MASK[|PRESET] (form_field_options.cpp).
std::optional<std::string> AddFormField(ArgumentState& state, const Option& option,
                                        std::string_view spec, FieldRequest field);
// The field of NAME|LABEL|MASK[|PRESET] as `kKind` (field_requests.hpp) starts its request.
template <FieldRequest (*kKind)()>
std::optional<std::string> AddMaskedField(ArgumentState& state, const Option& option,
                                          std::string_view spec) {
  return AddFormField(state, option, spec, kKind());
}
// A form's choice field from NAME|LABEL|A,B,...[|PRESET], and a toggle from NAME|LABEL[|on].
std::optional<std::string> AddChoiceField(ArgumentState& state, const Option& option,
                                          std::string_view spec);
std::optional<std::string> AddToggleField(ArgumentState& state, const Option& option,
                                          std::string_view spec);
// A form's multiple choice from NAME|LABEL|A,B,...[|A,C] (date_and_choice_fields.cpp).
std::optional<std::string> AddMultiChoiceField(ArgumentState& state, const Option& option,
                                               std::string_view spec);
// --form FILE (form_file.cpp). The parser reads the file before the other options and parses the
// options it stands for in its place, so this setter only refuses a --form it meets.
std::optional<std::string> FormFileSetter(ArgumentState& state, const Option& option,
                                          std::string_view path);
// A name the shell takes for a variable: letters, digits and _, not first a digit.
bool IsShellName(std::string_view name);

// `list` cut at each ','.
std::vector<std::string> SplitChoices(std::string_view list);

}  // namespace maskfield::prompt
