#pragma once
// A field's text in any script, one symbol per column: what the string field object edits. A
// symbol is a Unicode code point, or a grapheme cluster of several code points kept in the
// field's own ClusterStore (a field needs no console, so it cannot use its screen's); a wide
// character's symbol is followed by a continuation symbol, so that positions in the value stay
// columns of the mask.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <maskfield/console/cluster_store.hpp>

namespace maskfield {

using Symbol = char32_t;
using Symbols = std::u32string;

// Past every code point: the second column of a wide character, the marker of a character that
// is to disappear during an edit, and the first of the table's clusters.
inline constexpr Symbol kContinuationSymbol = 0xFFFFFFFFu;
inline constexpr Symbol kMarkerSymbol = 0xFFFFFFFEu;
inline constexpr Symbol kFirstClusterSymbol = 0x110000u;

// What is wrong with `text` as text to show: not UTF-8, or a control character; nothing when
// every grapheme cluster can stand in cells.
std::optional<std::string> ShowableTextFault(std::string_view text);

// `c` when it is one character that takes one column of the screen; else std::invalid_argument
// saying that the `what` ("the blank character") is not.
char32_t OneColumnCharacter(char32_t c, std::string_view what);

class SymbolTable {
 public:
  // The symbol of one grapheme cluster of valid UTF-8, with its width in columns; nothing for a
  // control or a cluster without a base character of its own.
  std::optional<Symbol> OfCluster(std::string_view cluster, int& width);
  // The symbols of `text` (ShowableTextFault holds nothing for it), a continuation after each
  // wide character.
  Symbols OfText(std::string_view text);

  // 2 for a wide character, else 1.
  int Width(Symbol symbol) const;
  // The first code point: what says whether a symbol is a letter.
  char32_t Base(Symbol symbol) const;
  bool IsLetter(Symbol symbol) const;
  // The UTF-8 of `symbols`; continuations and markers add nothing.
  void AppendUtf8(Symbol symbol, std::string& text) const;
  std::string Utf8(std::u32string_view symbols) const;
  // The same into `text`, whose storage it reuses.
  void Utf8Into(std::u32string_view symbols, std::string& text) const;

 private:
  // What the rules ask of a cluster, by its handle in clusters_.
  struct ClusterFacts {
    char32_t base;
    bool wide;
  };
  ClusterStore clusters_;
  std::vector<ClusterFacts> facts_;
};

}  // namespace maskfield
