#pragma once
// UTF-8 text as a terminal lays it out: grapheme clusters (a base character with its combining
// marks, or an emoji sequence) and the columns each takes. Widths and boundaries come from
// utf8proc (Unicode 15), so that the screen model, the renderer and the fields agree with one
// another and with modern terminals, whatever the C library of the machine says.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace maskfield {

// One grapheme cluster at the start of a text.
struct Grapheme {
  std::size_t length = 0;  // its bytes; 0 when the text does not start with well-formed UTF-8
  // The columns it takes: 2 for East Asian wide and fullwidth characters, emoji shown as emoji
  // and flags (pairs of regional indicators), else 1. A cluster that starts with a character of
  // no width of its own (a combining mark without its base, a joiner) takes one column: it is
  // shown on a no-break space.
  int width = 1;
  bool has_base = true;  // false for such a cluster
  bool control = false;  // a C0 or C1 control or DEL, which has no place on a screen
};

// The grapheme cluster at the start of the non-empty `text`.
Grapheme FirstGrapheme(std::string_view text);

// Whether the grapheme cluster `cluster` could join a cluster next to it into one once they stand
// side by side: it starts with a character that continues the cluster before it (a combining or
// spacing mark, an emoji modifier, a joiner), ends with one that continues into the next (a
// joiner, a prepended sign), is a lone regional indicator (half of a flag), or holds a Hangul
// jamo. A field that keeps one character a position takes none of these alone.
bool JoinsNeighbours(std::string_view cluster);

// The columns that valid UTF-8 `text` takes, or nothing when it is not valid UTF-8 or holds a
// control character.
std::optional<int> TextColumns(std::string_view text);

// Whether `text` is one grapheme cluster that a cell can show as it is: valid UTF-8, no control,
// a base of its own, `width` columns.
bool IsCellText(std::string_view text, int width);

// The canonical composition (NFC) of valid UTF-8 `text`: e with a combining acute accent becomes
// é, as most keyboards send it. Text that is not valid UTF-8 comes back as it is.
std::string Composed(std::string_view text);

}  // namespace maskfield
