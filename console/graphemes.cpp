#include <maskfield/console/graphemes.hpp>

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include <maskfield/console/control.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {

namespace {

bool IsRegionalIndicator(char32_t c) {
  return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// The CJK Unified Ideographs and their extension A: grapheme break class Other, wide.
bool IsIdeograph(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

// Whether a cluster of an ideograph ends before `rest`: nothing, ASCII (never an extender), or
// another ideograph (a break between two characters of class Other).
bool EndsBefore(std::string_view rest) {
  if (rest.empty() || static_cast<unsigned char>(rest[0]) < 0x80) return true;
  char32_t next = 0;
  return Utf8CharacterLength(rest, next) != 0 && IsIdeograph(next);
}

}  // namespace

Grapheme FirstGrapheme(std::string_view text) {
  Grapheme grapheme;
  char32_t first = 0;
  std::size_t length = Utf8CharacterLength(text, first);
  if (length == 0) return Grapheme{0, 0, false, false};
  if (first < 0x80 && (length == text.size() || static_cast<unsigned char>(text[1]) < 0x80)) {
    // ASCII followed by ASCII or nothing: the common case, without a table look-up. (CR LF is a
    // cluster, but a control is refused whatever follows it.)
    grapheme.length = 1;
    grapheme.control = IsControlCharacter(first);
    return grapheme;
  }
  if (IsIdeograph(first) && EndsBefore(text.substr(length))) {
    // A CJK ideograph followed by ASCII, another ideograph or nothing: its own cluster, two
    // columns wide, without the tables (Unicode gives every one of them East Asian width W).
    grapheme.length = length;
    grapheme.width = 2;
    return grapheme;
  }
  utf8proc_int32_t state = 0;
  char32_t previous = first;
  int regional_indicators = IsRegionalIndicator(first) ? 1 : 0;
  while (length < text.size()) {
    char32_t next = 0;
    const std::size_t next_length = Utf8CharacterLength(text.substr(length), next);
    if (next_length == 0) break;  // the cluster ends before bytes that form no character
    if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                         static_cast<utf8proc_int32_t>(next), &state)) {
      break;
    }
    if (IsRegionalIndicator(next)) ++regional_indicators;
    length += next_length;
    previous = next;
  }
  grapheme.length = length;
  grapheme.control = IsControlCharacter(first);
  const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(first));
  grapheme.has_base = width > 0;
  grapheme.width = width >= 2 || regional_indicators == 2 ? 2 : 1;
  return grapheme;
}

bool JoinsNeighbours(std::string_view cluster) {
  const auto boundclass = [](char32_t c) {
    return utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->boundclass;
  };
  char32_t c = 0;
  std::size_t at = 0;
  int characters = 0;
  // An empty cluster keeps these values and yields false.
  int first = UTF8PROC_BOUNDCLASS_OTHER, last = UTF8PROC_BOUNDCLASS_OTHER;
  while (at < cluster.size()) {
    const std::size_t length = Utf8CharacterLength(cluster.substr(at), c);
    if (length == 0) return true;  // not a character: never stands on its own
    last = boundclass(c);
    if (characters++ == 0) first = last;
    if (last == UTF8PROC_BOUNDCLASS_L || last == UTF8PROC_BOUNDCLASS_V ||
        last == UTF8PROC_BOUNDCLASS_T) {
      return true;
    }
    at += length;
  }
  const bool continues_before =
      first == UTF8PROC_BOUNDCLASS_EXTEND || first == UTF8PROC_BOUNDCLASS_SPACINGMARK ||
      first == UTF8PROC_BOUNDCLASS_ZWJ || first == UTF8PROC_BOUNDCLASS_E_MODIFIER;
  const bool continues_after =
      last == UTF8PROC_BOUNDCLASS_ZWJ || last == UTF8PROC_BOUNDCLASS_PREPEND;
  const bool half_flag = characters == 1 && first == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR;
  return continues_before || continues_after || half_flag;
}

std::optional<int> TextColumns(std::string_view text) {
  int columns = 0;
  while (!text.empty()) {
    const Grapheme grapheme = FirstGrapheme(text);
    // Length 0 has to end the loop here, since removing no bytes would repeat it forever.
    if (grapheme.length == 0 || grapheme.control) return std::nullopt;
    columns += grapheme.width;
    text.remove_prefix(grapheme.length);
  }
  return columns;
}

bool IsCellText(std::string_view text, int width) {
  if (text.empty()) return false;
  const Grapheme grapheme = FirstGrapheme(text);
  // The first cluster must span the whole text: "ab" fails, with length 1 against size 2.
  return grapheme.length == text.size() && !grapheme.control && grapheme.has_base &&
         grapheme.width == width;
}

std::string Composed(std::string_view text) {
  utf8proc_uint8_t* composed = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                   static_cast<utf8proc_ssize_t>(text.size()), &composed,
                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  // utf8proc allocates the result with malloc; this frees it on every way out, and freeing null
  // does nothing.
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(composed, &std::free);
  // A negative length is an error code, as for invalid UTF-8.
  if (length < 0) return std::string(text);
  return std::string(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(length));
}

}  // namespace maskfield
