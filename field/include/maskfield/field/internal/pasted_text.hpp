#pragma once
// Pasted text as the field cores take it.

#include <string>
#include <string_view>

namespace maskfield {

// `utf8` without its invalid bytes and control characters, composed as typed text is (NFC): what
// a field of any script takes from a paste.
std::string PastedText(std::string_view utf8);

}  // namespace maskfield
