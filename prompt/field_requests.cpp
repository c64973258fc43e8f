/*
 * Pairs each kind of field request with the function that later builds its field. A new request
 * holds its kind, its maker and, for a secret, a flag; the mask, preset or choices must be filled
 * in before the maker runs, since it reads them. The maker also serves as a type tag, which Unfit
 * compares with MakeStringField.
 */
#include <maskfield/prompt/field_requests.hpp>

#include <maskfield/field/choice_field.hpp>
#include <maskfield/field/numeric_field.hpp>
#include <maskfield/field/string_field.hpp>

namespace maskfield::prompt {

std::unique_ptr<Field> MakeStringField(const FieldRequest& request, const FieldSettings& settings) {
  return std::make_unique<StringField>(request.mask, request.preset, settings.string_options,
                                       settings.options);
}

std::unique_ptr<Field> MakeNumberField(const FieldRequest& request, const FieldSettings& settings) {
  return std::make_unique<NumericField>(request.mask, request.preset, settings.numeric_options,
                                        settings.options);
}

std::unique_ptr<Field> MakeChoiceField(const FieldRequest& request, const FieldSettings& settings) {
  return std::make_unique<ChoiceField>(request.choices, request.preset, settings.options);
}

FieldRequest StringRequest() {
  return {.kind = FieldKind::String, .make = MakeStringField};
}

// Differs from StringRequest in the flag alone, so code that must treat secrets apart has to test
// `secret`.
FieldRequest SecretRequest() {
  return {.kind = FieldKind::String, .make = MakeStringField, .secret = true};
}

FieldRequest NumberRequest() {
  return {.kind = FieldKind::Number, .make = MakeNumberField};
}

FieldRequest ChoiceRequest() {
  return {.kind = FieldKind::Choice, .make = MakeChoiceField};
}

}  // namespace maskfield::prompt
