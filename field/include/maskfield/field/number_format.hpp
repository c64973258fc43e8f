#pragma once
// How a numeric field writes its numbers for people: the decimal point character and the group
// separator, and the one canonical form in which its result goes to programs.

#include <string>
#include <string_view>

namespace maskfield {

struct NumberFormat {
  // Shown at the mask's point; typing it (or "." when it is ",") goes on to the decimals.
  char32_t decimal_point = U'.';
  // Shown between groups of three integer digits, only between digits that are there
  // ("1.234,56"); U'\0' for none. A mask may hold it to mark its groups ("99,999.99").
  char32_t group_separator = U'\0';
  bool operator==(const NumberFormat&) const = default;
};

// The format of the C library's current LC_NUMERIC locale (std::setlocale): its characters as
// they are (the no-break space U+202F of French locales included), one that does not take a
// column of its own as the space; a locale without a separator groups nothing.
NumberFormat LocaleNumberFormat();

// What is wrong with `format` for a numeric field, or "" when nothing is: each a character of
// any script that takes one column ("·", "'", U+202F), neither a digit, "-" nor a control
// character, the point not a space, and the two different.
std::string NumberFormatFault(const NumberFormat& format);

// A number written as people write it in `format` ("1.234,56") in the field's own writing, with
// "." as the point and no groups ("1234.56"). "." is read as the point as well, and where it
// is the group separator, as a group separator only in a text with the point or more than one
// "." ("1.234,5", "1.234.567"; "1.234" is one and a bit). Anything else stays as it is.
std::string NumberInput(std::string_view text, const NumberFormat& format);

// The canonical form of a number that a numeric field holds: a leading "-" only below zero, no
// leading zeros ("12", "0"), a "0" before the point ("0.50"), "." as the point and exactly
// `decimals` decimals, no groups. `digits` is the number as the field holds it ("-05", ".5",
// "012"), sign and point included; blank gives "". Text that is no number comes back trimmed,
// as it is.
std::string CanonicalNumber(std::string_view digits, int decimals);

}  // namespace maskfield
