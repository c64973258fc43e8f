#pragma once
// The command line of maskfield-prompt: one field (--mask ...) or a form (--field ...), the
// checks on them and the form of the output, read into a request or refused with a message
// that names the bad argument.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <maskfield/field/date.hpp>
#include <maskfield/field/field_options.hpp>
#include <maskfield/field/form.hpp>
#include <maskfield/prompt/prompt_colours.hpp>
#include <maskfield/prompt/result_text.hpp>
#include <maskfield/prompt/seconds_left.hpp>

namespace maskfield::prompt {

// Which of the library's kinds of field a request is, for what the command line checks of its
// texts and how the plain mode asks for it. The layout, the form and the output never look at it:
// they ask the field, or the request's own members (make, check, rows_below, write).
enum class FieldKind { String, Number, Choice, Date, MultiChoice, Text };

struct FieldRequest;
struct PromptRequest;
// What the prompt gives every field it makes: the options of every kind, and those of the
// library's kinds as the command line sets them.
struct FieldSettings {
  FieldOptions options = {};
  StringFieldOptions string_options = {};
  NumericFieldOptions numeric_options = {};
  Date today = {2000, 1, 1};  // the console's, for a date field and its preset "today"
  bool alone = false;         // the field is alone in its prompt, and may take Up and Down
};
// Makes a kind's field from its request; std::invalid_argument, naming what is wrong, when the
// request's mask, preset or choices do not make one.
using FieldMaker = std::unique_ptr<Field> (*)(const FieldRequest& request,
                                              const FieldSettings& settings);
// A check a kind's field always has before the request's rules (a date field: a real date).
using KindCheck = Validator (*)(const FieldRequest& request);
// Writes a submitted field's value where the kind writes it otherwise than as its text: a date
// in --date-output's layout, a multiple choice's chosen ones as a list.
using ValueWriter = void (*)(const PromptRequest& prompt, NamedValue& value);

// The string field, the kind a request makes unless its setter gives another maker.
std::unique_ptr<Field> MakeStringField(const FieldRequest& request, const FieldSettings& settings);

// One field as the command line gives it. Texts are UTF-8, as typed at the command line; every
// one of them is known to convert to the screen's code page.
struct FieldRequest {
  std::string name = "";  // "value" for the single field
  std::string label = "";
  std::string mask = "";
  std::string preset = "";
  FieldKind kind = FieldKind::String;
  // How its field is made: the option's setter gives its kind's maker. A kind of its own (not
  // one of FieldKind's) checks its request as the field is made when the command line is read.
  FieldMaker make = MakeStringField;
  KindCheck check = nullptr;
  int rows_below = 0;  // the rows the field may open below its own, such as a date's calendar
  ValueWriter write = nullptr;
  // Checks by name, as --validate gives them ("required", "range:1..500"; see
  // maskfield/field/validators.hpp), each known to be one.
  std::vector<std::string> rules = {};
  std::string message = "";  // replaces the checks' own messages when not empty
  bool optional = false;     // blank passes; anything else must pass the checks
  bool secret = false;
  // A choice field's choices; a toggle's are kToggleChoices, and it prints 1 or 0. A multiple
  // choice's too, its preset the chosen ones ("A,C", see maskfield/field/choice_list.hpp), and a
  // date field's mask is its layout ("dd.mm.yyyy"), its preset a date so or "today".
  std::vector<std::string> choices = {};
  bool toggle = false;
  std::string placeholder = "";
  std::string hint = "";
  // A string field's history file (its entries read by the program into `history`, oldest
  // first) and suggestions: a list, or the names of files and directories.
  std::string history_file = "";
  std::vector<std::string> history = {};
  std::vector<std::string> suggestions = {};
  bool suggest_paths = false;
  bool operator==(const FieldRequest&) const = default;
};

// How a toggle shows off and on.
inline const std::vector<std::string> kToggleChoices = {"[ ]", "[x]"};

struct PromptRequest {
  std::vector<FieldRequest> fields;  // in the order given, one row each
  OutputFormat output = OutputFormat::kText;
  LetterCase letter_case = LetterCase::AsTyped;  // for the string fields
  NumberFormat number_format = {};               // for the numeric fields
  double timeout_seconds = 0;                    // 0: no time limit
  bool countdown = false;                        // the seconds left shown all along
  OnTimeout on_timeout = OnTimeout::kCancel;
  std::string date_output = "";  // the layout dates are written in; "" for ISO 8601
  PromptColours colours = {};
  // Plain questions and answers of a line each, no drawing (--plain, MASKFIELD_PROMPT_PLAIN).
  bool plain = false;
  // The form was read from standard input (--form -): the answers come from the terminal.
  bool standard_input_taken = false;
};

// The environment variable that asks for the plain mode, as --plain does.
inline constexpr std::string_view kPlainVariable = "MASKFIELD_PROMPT_PLAIN";

// What the prompt takes from its environment, read by the program.
struct PromptEnvironment {
  std::optional<std::string> colours = std::nullopt;  // MASKFIELD_PROMPT_COLOURS
  bool no_color = false;                              // NO_COLOR set and not empty
  NumberFormat locale_numbers = {};                   // LC_NUMERIC's, for --locale-numbers
  bool plain = false;                                 // MASKFIELD_PROMPT_PLAIN set, not "0"
  // Reads --form's file ("-": standard input); none reads it with ReadFormFile (form_file.hpp).
  std::function<std::optional<std::string>(std::string_view path, std::string& error)>
      read_form_file = nullptr;
};

struct ShowHelp {};
struct ShowVersion {};

struct UsageError {
  std::string message;  // one line, without the program's name; outside text made visible
};

using ParsedArguments = std::variant<PromptRequest, ShowHelp, ShowVersion, UsageError>;

struct Option;

// Reads the arguments that follow the program's name, by the table of options (options.hpp), or
// by `table` in its place.
ParsedArguments ParseArguments(std::span<const std::string_view> arguments,
                               const PromptEnvironment& environment = {});
ParsedArguments ParseArguments(std::span<const std::string_view> arguments,
                               const PromptEnvironment& environment, std::span<const Option> table);

// What --help prints: the usage, each option of the table and a summary of the masks, rules and
// keys, each line at most 80 characters long.
std::string HelpText();

}  // namespace maskfield::prompt
