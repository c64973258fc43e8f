#pragma once
// --form FILE: a form written as a JSON document rather than as options. The document stands for
// the options it holds, so that each of its keys means exactly what its option means:
//
//   {"output": "json", "timeout": 60, "decimal_point": ",",
//    "fields": [{"name": "qty", "label": "Quantity", "kind": "number", "mask": "9999",
//                "checks": ["range:1..500"], "message": "From 1 to 500"}, ...]}
//
// A field's keys: name, label, kind (string, number, secret, choice, toggle, multiple, date,
// text), mask, choices, format (a date's), size (a text's ROWSxCOLUMNS), preset, checks, message,
// optional, hint, placeholder, and a string field's history (a file), suggest (a list),
// suggest_file and suggest_paths (true or false). The form's: fields, output (lines, shell, json),
// case (upper, lower), decimal_point, group_separator, locale_numbers, timeout, countdown,
// on_timeout, date_output, colours. Options on the command line win over the form's own.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <maskfield/prompt/arguments.hpp>

namespace maskfield::prompt {

// One option that the document stands for, and where in it it comes from.
struct FormFileOption {
  std::string option;  // "--number-field"
  std::string value;   // "" for an option without one
  std::string field;   // the field's name; "" for an option of the whole form
  std::string key;     // the document's key it comes from ("checks"); "" for the field itself
  bool operator==(const FormFileOption&) const = default;
};

// The options `document` stands for, in the order the fields come; or what is wrong with it:
// "line 3, column 9: ..." for a document that is no JSON, else the field's name (or its number)
// and the key.
std::variant<std::vector<FormFileOption>, std::string> FormFileOptions(std::string_view document);

// Whether `arguments` hold --form; the parser then reads the file (through `environment`) and
// parses the options it stands for with the command line's.
bool HasFormFile(std::span<const std::string_view> arguments);
ParsedArguments ParseWithFormFile(std::span<const std::string_view> arguments,
                                  const PromptEnvironment& environment);

// The text of the file at `path`, "-" for standard input read to its end; nothing, with `error`
// saying why, when it cannot be read.
std::optional<std::string> ReadFormFile(std::string_view path, std::string& error);

}  // namespace maskfield::prompt
