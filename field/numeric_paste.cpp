// The numeric field's pastes: the pasted number's digits and its leading minus, aligned at the
// mask's point.

#include <algorithm>
#include <string>

#include <maskfield/field/internal/numeric_editor.hpp>

namespace maskfield {

KeyOutcome NumericEditor::Paste(std::string_view text) {
  if (ended()) return {};
  // The digits before the first point are the integer part, those after it the decimals; any
  // other character (a group separator, a currency sign, a space) is dropped.
  std::string integer, decimals;
  bool negative = false, seen_digit = false, seen_point = false;
  for (const char c : text) {
    if (c == '-' && !seen_digit && !seen_point && integer.empty()) {
      negative = true;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else if (c >= '0' && c <= '9') {
      seen_digit = true;
      (seen_point ? decimals : integer) += c;
    }
  }
  KeyOutcome outcome;
  std::size_t zeros = 0;
  while (zeros < integer.size() && integer[zeros] == '0') ++zeros;
  integer = integer.substr(zeros);
  negative = negative && mask_.int_places() > 0;  // no place for the sign: a plain number
  if (decimals.size() > std::size_t(mask_.dec_places())) {
    decimals.erase(std::size_t(mask_.dec_places()));
  }
  if (integer.empty() && decimals.empty()) integer.push_back('0');
  // A number the field cannot hold is refused whole rather than cut into another number;
  // decimals beyond the mask's places are dropped, as typing cannot reach them either. The
  // sign takes an integer place.
  if (!seen_digit || int(integer.size()) + (negative ? 1 : 0) > mask_.int_places()) {
    outcome.effect = KeyEffect::Refused;
    return outcome;
  }
  std::string number;
  if (negative) number += '-';
  number += integer;
  if (!decimals.empty()) {
    number += '.';
    number += decimals;
  }
  shown_before_ = field_;
  field_ = mask_.AlignPreset(number);
  first_key_ = false;
  outcome.effect = KeyEffect::Taken;
  outcome.changed = field_ != shown_before_;
  return outcome;
}

}  // namespace maskfield
