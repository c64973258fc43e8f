#pragma once
// The code page 437 core inside a field object, for the console adapter and forms, which draw
// and test it in the screen's code page.

#include <maskfield/field/field.hpp>
#include <maskfield/field/internal/field_core.hpp>

namespace maskfield {

FieldCore& CoreOf(Field& field);
const FieldCore& CoreOf(const Field& field);

}  // namespace maskfield
