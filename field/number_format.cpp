/*
 * Carries numbers between the writing of a locale and a plain one, which has "." as its point and
 * no groups. Typed or preset text is first reduced to the plain writing, the field edits that, and
 * the canonical form read out is made from the result. A format may come from the current C locale
 * or from the caller; it is checked separately, since the conversions take it as given. U'\0' as
 * the group separator means no groups throughout.
 */
#include <maskfield/field/number_format.hpp>

#include <algorithm>
#include <clocale>
#include <optional>
#include <stdexcept>

#include <maskfield/console/control.hpp>
#include <maskfield/console/text.hpp>
#include <maskfield/console/utf8.hpp>
#include <maskfield/field/internal/symbols.hpp>

namespace maskfield {
namespace {

// The first character of a locale's string (such as the no-break space U+202F of French
// locales), or the space for one that does not take a column of its own.
char32_t LocaleCharacter(const char* text) {
  // U'\0' tells the caller there is no such character, so that it keeps the default point or goes
  // without groups.
  if (text == nullptr || *text == '\0') return U'\0';
  const std::string_view bytes(text);
  char32_t c = 0;
  if (Utf8CharacterLength(bytes, c) == 0) return U'\0';
  try {
    return OneColumnCharacter(c, "");
  } catch (const std::invalid_argument&) {
    return U' ';
  }
}

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Visible(char32_t c) {
  return "\"" + VisibleText(Utf8(c)) + "\"";
}

}  // namespace

NumberFormat LocaleNumberFormat() {
  const std::lconv* conventions = std::localeconv();
  NumberFormat format;
  if (conventions == nullptr) return format;
  if (const char32_t point = LocaleCharacter(conventions->decimal_point); point != U'\0') {
    format.decimal_point = point;
  }
  // A grouping of "" or one that starts with CHAR_MAX groups nothing.
  const char* grouping = conventions->grouping;
  // CHAR_MAX is 127 where char is signed and 255 where it is not, so the upper bound rules out
  // both.
  const bool groups = grouping != nullptr && grouping[0] > 0 && grouping[0] < 127;
  if (groups) format.group_separator = LocaleCharacter(conventions->thousands_sep);
  // The point wins when both are the same, a pair NumberFormatFault would refuse.
  if (format.group_separator == format.decimal_point) format.group_separator = U'\0';
  return format;
}

std::string NumberFormatFault(const NumberFormat& format) {
  const auto fault = [](char32_t c, std::string_view what) -> std::string {
    if (IsControlCharacter(c)) {
      return "the " + std::string(what) + " " + Visible(c) + " is not a character the screen has";
    }
    try {
      OneColumnCharacter(c, "");
    } catch (const std::invalid_argument&) {
      return "the " + std::string(what) + " " + Visible(c) + " does not take one column";
    }
    if ((c >= U'0' && c <= U'9') || c == U'-') {
      return "the " + std::string(what) + " " + Visible(c) + " would read as part of the number";
    }
    return "";
  };
  if (std::string wrong = fault(format.decimal_point, "decimal point"); !wrong.empty()) {
    return wrong;
  }
  if (format.decimal_point == U' ') return "the decimal point cannot be a space";
  if (format.group_separator == U'\0') return "";
  if (std::string wrong = fault(format.group_separator, "group separator"); !wrong.empty()) {
    return wrong;
  }
  if (format.group_separator == format.decimal_point) {
    return "the group separator " + Visible(format.group_separator) +
           " is the decimal point as well";
  }
  return "";
}

// With "," as the point and "." for groups, "1.234,56" gives "1234.56" and "1.234.567" gives
// "1234567", but "1234.56" keeps its single ".".
std::string NumberInput(std::string_view text, const NumberFormat& format) {
  const std::string point = Utf8(format.decimal_point);
  const std::string group = format.group_separator == U'\0' ? "" : Utf8(format.group_separator);
  // "." stands for the point too; as the group separator it separates groups only in a text that
  // has the point itself or more than one ".", so that a canonical number reads back as it was.
  const bool has_point = (format.decimal_point != U'.' && text.find(point) != text.npos) ||
                         std::count(text.begin(), text.end(), '.') > 1;
  std::string out;
  while (!text.empty()) {
    if (!group.empty() && text.starts_with(group) && (group != "." || has_point)) {
      text.remove_prefix(group.size());
    } else if (format.decimal_point != U'.' && text.starts_with(point)) {
      out += '.';
      text.remove_prefix(point.size());
    } else {
      // Everything else passes unjudged, byte by byte. No separator can match inside a longer
      // character, since a UTF-8 continuation byte never starts one.
      out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}

// Leading zeros go and the decimals are brought to the given count: "-007.5" with two gives
// "-7.50". Blank text gives "", so that empty stays apart from zero.
std::string CanonicalNumber(std::string_view digits, int decimals) {
  const std::string trimmed = Trim(digits);
  if (trimmed.empty()) return "";
  std::string_view rest = trimmed;
  const bool negative = rest.front() == '-';
  if (negative) rest.remove_prefix(1);
  const std::size_t point = rest.find('.');
  std::string whole(rest.substr(0, point));
  std::string fraction(point == rest.npos ? std::string_view() : rest.substr(point + 1));
  // Text that is not a plain number, such as "1.2.3", is handed back trimmed and otherwise
  // unchanged.
  if (!AllDigits(whole) || !AllDigits(fraction)) return trimmed;
  // Pads or cuts without rounding: "1.239" with two decimals keeps "23".
  fraction.resize(std::size_t(std::max(decimals, 0)), '0');
  // For all zeros the search gives npos, which std::min turns into the whole length.
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.empty()) whole = "0";
  // Tested after the cut, so "-0.004" with two decimals becomes "0.00", without a sign.
  const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
  std::string out = negative && !zero ? "-" : "";
  out += whole;
  if (!fraction.empty()) out += "." + fraction;
  return out;
}

}  // namespace maskfield
