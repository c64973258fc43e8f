#pragma once
// The core inside a field object, for the console adapter and forms.

#include <maskfield/field/field.hpp>
#include <maskfield/field/internal/field_core.hpp>

namespace maskfield {

FieldCore& CoreOf(Field& field);
const FieldCore& CoreOf(const Field& field);
// Handles a console key text, as Field::HandleKey handles a Key: also a typed grapheme cluster
// of several code points, which no Key holds. A text that is no key means nothing.
KeyOutcome HandleKeyText(Field& field, std::string_view text);

}  // namespace maskfield
