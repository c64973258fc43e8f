#pragma once
// A typed grapheme cluster of several code points, which no Key holds yet, for the console loops.

#include <string_view>

#include <maskfield/field/field.hpp>

namespace maskfield {

// Handles a console key text, as Field::HandleKey handles a Key: also a typed grapheme cluster
// of several code points, which a field of the library takes whole. A text that is no key means
// nothing.
KeyOutcome HandleKeyText(Field& field, std::string_view text);

}  // namespace maskfield
