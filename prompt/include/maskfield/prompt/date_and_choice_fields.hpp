#pragma once
// The prompt's date fields and rows of several choices: what their texts must be, the field each
// makes, and how their values are written.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/field/date.hpp>
#include <maskfield/field/field.hpp>
#include <maskfield/prompt/arguments.hpp>

namespace maskfield::prompt {

// What is wrong with a date field's layout (its mask), or with its preset: neither "" nor
// "today" nor a real date in the layout.
std::optional<std::string> DateLayoutFault(const FieldRequest& field);
std::optional<std::string> DatePresetFault(const FieldRequest& field);

// What is wrong with a multiple choice's choices, or with the chosen ones its preset names.
std::optional<std::string> MultiChoicesFault(const FieldRequest& field);
std::optional<std::string> MultiChoicePresetFault(const FieldRequest& field);

// A request of each kind before its texts: its maker, and for a date field its check of a real
// date, the rows of its calendar and its value written in --date-output's layout; a multiple
// choice's value is written as the list of the chosen ones.
FieldRequest DateRequest();
FieldRequest MultiChoiceRequest();

// The fields. A date field alone in its prompt steps its date with Up and Down.
std::unique_ptr<Field> MakeDateField(const FieldRequest& field, const FieldSettings& settings);
std::unique_ptr<Field> MakeMultiChoiceField(const FieldRequest& field,
                                            const FieldSettings& settings);

// A date field's ISO 8601 text written in `layout` ("" keeps it); other texts stay as they are.
std::string WrittenDate(const std::string& iso, std::string_view layout);

}  // namespace maskfield::prompt
