#pragma once
// --history, --suggest, --suggest-file and --suggest-paths: what they give a string field, and
// the history kept in its file around a prompt.

#include <optional>
#include <string>
#include <vector>

#include <maskfield/field/string_field.hpp>
#include <maskfield/prompt/argument_state.hpp>
#include <maskfield/prompt/arguments.hpp>

namespace maskfield::prompt {

// Puts the options' history files and suggestions into the fields they name; the message of
// what is wrong (a name no field has, a field that is not a string field or is secret, a
// suggestion file that cannot be read, a field given two).
std::optional<std::string> ApplyFieldAids(const ArgumentState& state,
                                          std::vector<FieldRequest>& fields, bool form);

// The field's history and suggestions as its options take them; `alone` for a field alone in
// its prompt, which steps through its history with Up and Down too.
void AddFieldAids(const FieldRequest& field, bool alone, StringFieldOptions& options);

// Reads each field's history file into its entries, with a warning for each that cannot be read;
// then, once submitted, adds each field's value to its file, with a warning for each that cannot
// be written.
std::vector<std::string> ReadHistories(std::vector<FieldRequest>& fields);
struct NamedValue;
std::vector<std::string> WriteHistories(const std::vector<FieldRequest>& fields,
                                        const std::vector<NamedValue>& values);

}  // namespace maskfield::prompt
