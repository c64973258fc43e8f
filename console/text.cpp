/*
 * Builds and compares strings by 1-based positions and byte counts, and reads numbers out of free
 * text. Arguments outside their range go to IllegalFunctionCall, and the lines after each check
 * count on it not returning; lengths that merely run past the text are cut to fit. TextToNumber
 * packs a bounded stretch of its input, chooses a base from the prefix and passes the digits to
 * the hexadecimal, octal or decimal reader, the octal one working through the hexadecimal one.
 * Calls share no state, and only OverwriteInPlace changes an argument.
 */
#include <maskfield/console/text.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <maskfield/console/errors.hpp>

namespace maskfield {

// Without a count the rest of the text is taken: "ABCDE" from 2 gives "BCDE", and with a count of
// 3 "BCD".
std::string Substring(std::string_view text, int start, std::optional<int> count) {
  if (start < 1 || (count && *count < 0)) IllegalFunctionCall("Substring");
  const auto from = static_cast<std::size_t>(start - 1);
  // A start beyond the text is no error here, whereas substr would throw for an offset greater
  // than the size.
  if (from >= text.size()) return "";
  return std::string(text.substr(from, count ? static_cast<std::size_t>(*count) : text.npos));
}

std::string LeftPart(std::string_view text, int n) {
  if (n < 0) IllegalFunctionCall("LeftPart");
  return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

std::string RightPart(std::string_view text, int n) {
  if (n < 0) IllegalFunctionCall("RightPart");
  // Sizes are unsigned, so n must be capped before the subtraction or it would wrap around: asking
  // for 5 characters of "ABC" keeps 3.
  const auto keep = std::min(text.size(), static_cast<std::size_t>(n));
  return std::string(text.substr(text.size() - keep));
}

int Search(std::string_view text, std::string_view pattern) {
  if (text.empty()) return 0;
  const auto at = text.find(pattern);  // an empty pattern is found at 0
  // Shifting to 1-based positions leaves 0 free to mean "not found": "CD" in "ABCD" gives 3.
  return at == text.npos ? 0 : static_cast<int>(at) + 1;
}

void OverwriteInPlace(std::string& target, int position, std::string_view replacement, int count) {
  if (position < 1 || static_cast<std::size_t>(position) > target.size() || count < 0) {
    IllegalFunctionCall("OverwriteInPlace");
  }
  const auto from = static_cast<std::size_t>(position - 1);
  // The smallest of the three limits wins, so the target never changes length: "ABCDE" overwritten
  // at 4 with "xyz" and count 3 has room for 2 and becomes "ABCxy".
  const auto k =
      std::min({static_cast<std::size_t>(count), replacement.size(), target.size() - from});
  target.replace(from, k, replacement.substr(0, k));
}

std::string RepeatChar(int n, int code) {
  if (n < 0 || code < 0 || code > 255) IllegalFunctionCall("RepeatChar");
  return std::string(static_cast<std::size_t>(n), static_cast<char>(code));
}

std::string RepeatChar(int n, std::string_view first_char_of) {
  // An empty text is refused even when n is 0, since there is no first character to repeat.
  if (n < 0 || first_char_of.empty()) IllegalFunctionCall("RepeatChar");
  return std::string(static_cast<std::size_t>(n), first_char_of[0]);
}

std::string Spaces(int n) {
  if (n < 0) IllegalFunctionCall("Spaces");
  return std::string(static_cast<std::size_t>(n), ' ');
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // Only ASCII letters change, whatever the locale; the bytes of multi-byte UTF-8 characters
    // pass through untouched.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::string TrimLeading(std::string_view text) {
  // Only spaces are trimmed; tabs and line ends stay, unlike in number reading, where IsBlank
  // drops them too.
  const auto first = text.find_first_not_of(' ');
  return first == text.npos ? "" : std::string(text.substr(first));
}

std::string TrimTrailing(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == text.npos ? "" : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == text.npos) return "";
  // The early return guarantees a non-space character, so the second search succeeds: in "  ab "
  // the ends are 2 and 3, giving length 2.
  return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

std::string CharFromCode(int code) {
  if (code < 0 || code > 255) IllegalFunctionCall("CharFromCode");
  return std::string(1, static_cast<char>(code));
}

int CodeOfFirst(std::string_view text) {
  if (text.empty()) IllegalFunctionCall("CodeOfFirst");
  // The unsigned cast keeps codes above 127 positive where char is signed, so this undoes
  // CharFromCode for 0 to 255.
  return static_cast<unsigned char>(text[0]);
}

// Orders by unsigned byte value, so bytes above 127 sort after ASCII; when one text begins the
// other, the shorter comes first: "AB" against "ABC" gives -1.
int Compare(std::string_view a, std::string_view b) {
  const auto common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {

constexpr std::size_t kNumberWindow = 128;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsOctalDigit(char c) {
  return c >= '0' && c <= '7';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The characters of the window with every blank taken out: blanks may stand anywhere, even
// inside the number.
std::string WithoutBlanks(std::string_view window) {
  std::string packed;
  for (char c : window) {
    if (!IsBlank(c)) packed += c;
  }
  return packed;
}

// The leading run of `text` whose characters satisfy `accept`.
template <typename Accept>
std::string_view LeadingRun(std::string_view text, Accept accept) {
  std::size_t n = 0;
  while (n < text.size() && accept(text[n])) ++n;
  // The result is a view into the caller's characters and must not outlive them.
  return text.substr(0, n);
}

// strtod reads hexadecimal digits correctly rounded and, unlike its decimal form, does not
// depend on the locale's decimal point.
double HexDigitsToNumber(std::string_view digits) {
  if (digits.empty()) return 0;
  const std::string text = "0x" + std::string(digits);
  return std::strtod(text.c_str(), nullptr);
}

// Octal digits are three bits each; regrouped into hexadecimal digits they go the same way.
double OctalDigitsToNumber(std::string_view digits) {
  std::string bits;
  for (char c : digits) {
    const int d = c - '0';
    bits += {char('0' + (d >> 2 & 1)), char('0' + (d >> 1 & 1)), char('0' + (d & 1))};
  }
  // Zeros go in front, where they leave the value alone, until the bits fill whole nibbles: "17"
  // gives 001111, padded to 00001111, then "0f", which is 15.
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    const int nibble = (bits[i] - '0') << 3 | (bits[i + 1] - '0') << 2 | (bits[i + 2] - '0') << 1 |
                       (bits[i + 3] - '0');
    hex += "0123456789abcdef"[nibble];
  }
  return HexDigitsToNumber(hex);
}

// Collects sign, digits with one point and an exponent with digits in the form
// std::from_chars reads, leaving out anything that would not continue the number.
double DecimalToNumber(std::string_view text) {
  std::string number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    // A plus sign is read but not copied, because from_chars does not accept a leading one.
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool has_digits = false;
  bool has_point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      number += text[i];
      has_digits = true;
    } else if (text[i] == '.' && !has_point) {
      number += '.';
      has_point = true;
    } else {
      break;
    }
  }
  if (!has_digits) return 0;

  bool negative_exponent = false;
  // An exponent counts only if digits follow, so "12E" reads as 12; D is rewritten as e, and
  // "1D+3" gives 1000.
  if (i < text.size() && std::string_view("EeDd").find(text[i]) != std::string_view::npos) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      negative_exponent = text[j] == '-';
      exponent += text[j++];
    }
    const auto exponent_digits = LeadingRun(text.substr(j), IsDigit);
    if (!exponent_digits.empty()) number += exponent + std::string(exponent_digits);
  }

  double value = 0;
  const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
  // from_chars leaves value unchanged when out of range, so the result is chosen here: "1e400"
  // becomes infinity, "-1e400" its negative and "1e-400" zero.
  if (read.ec == std::errc::result_out_of_range) {
    // The window holds at most 127 digits, so only the exponent can take the value out of
    // range: upwards when it is positive, towards zero when it is negative.
    const bool negative = number[0] == '-';
    value = negative_exponent ? 0.0 : HUGE_VAL;
    if (negative) value = -value;
  }
  return value + 0.0;  // no negative zero: "-0" reads as 0
}

}  // namespace

double TextToNumber(std::string_view text) {
  // For blank text the search gives npos, and min turns that into the size, a valid offset for
  // substr. Leading blanks use up none of the window, but blanks further in do.
  const auto first = std::min(text.size(), text.find_first_not_of(" \t\n\r"));
  const std::string packed = WithoutBlanks(text.substr(first, kNumberWindow));
  // A view of packed, which must therefore live until the chosen reader has returned.
  const std::string_view number = packed;

  // Prefix letters must be capitals: "&h1F" falls through to the decimal reader and gives 0, while
  // "&H1F" gives 31.
  if (number.starts_with("&H")) return HexDigitsToNumber(LeadingRun(number.substr(2), IsHexDigit));
  if (number.starts_with("&O")) {
    return OctalDigitsToNumber(LeadingRun(number.substr(2), IsOctalDigit));
  }
  // A bare "&" before an octal digit also means octal: "&17" gives 15.
  if (number.size() >= 2 && number[0] == '&' && IsOctalDigit(number[1])) {
    return OctalDigitsToNumber(LeadingRun(number.substr(1), IsOctalDigit));
  }
  return DecimalToNumber(number);
}

}  // namespace maskfield
