#pragma once
// The requests of the masked and choice kinds of field before their texts, each with the maker
// of its field; the string field's maker is in arguments.hpp, as every request's default.

#include <memory>

#include <maskfield/field/field.hpp>
#include <maskfield/prompt/arguments.hpp>

namespace maskfield::prompt {

FieldRequest StringRequest();
FieldRequest SecretRequest();
FieldRequest NumberRequest();
// A toggle is a choice between kToggleChoices.
FieldRequest ChoiceRequest();

std::unique_ptr<Field> MakeNumberField(const FieldRequest& request, const FieldSettings& settings);
std::unique_ptr<Field> MakeChoiceField(const FieldRequest& request, const FieldSettings& settings);

}  // namespace maskfield::prompt
