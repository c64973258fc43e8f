#include <maskfield/field/internal/symbols.hpp>

#include <cstdio>
#include <stdexcept>

#include <maskfield/console/control.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/letters.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {
namespace {

// No character below U+1100 is wide: the common scripts are spared the table look-up.
constexpr char32_t kFirstWide = 0x1100;

int WidthOfCodePoint(char32_t c) {
  if (c < kFirstWide) return 1;
  return FirstGrapheme(maskfield::Utf8(c)).width;
}

}  // namespace

std::optional<std::string> ShowableTextFault(std::string_view text) {
  const std::string_view whole = text;
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (IsPrintableAscii(byte)) {  // the common case
      text.remove_prefix(1);
      continue;
    }
    const std::size_t place = whole.size() - text.size() + 1;
    const Grapheme grapheme = FirstGrapheme(text);
    if (grapheme.length == 0) {
      return "\"" + VisibleText(whole) + "\": invalid UTF-8 at byte " + std::to_string(place);
    }
    const std::string_view cluster = text.substr(0, grapheme.length);
    if (grapheme.control || VisibleText(cluster) != cluster) {
      // A control, or a character that would reorder or break the text on the terminal.
      char32_t c = 0;
      Utf8CharacterLength(cluster, c);
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
      // The marks, embeddings, overrides and isolates of bidirectional text.
      const bool reorders = c == 0x061C || c == 0x200E || c == 0x200F ||
                            (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
      return "\"" + VisibleText(whole) + "\": the character " + name +
             (grapheme.control ? "" : " '" + VisibleText(maskfield::Utf8(c)) + "'") + " at byte " +
             std::to_string(place) +
             (reorders ? " would reorder the text on the screen"
                       : " cannot be shown on this screen");
    }
    text.remove_prefix(grapheme.length);
  }
  return std::nullopt;
}

char32_t OneColumnCharacter(char32_t c, std::string_view what) {
  SymbolTable table;
  int width = 0;
  const std::optional<Symbol> symbol = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)
                                           ? table.OfCluster(maskfield::Utf8(c), width)
                                           : std::nullopt;
  if (!symbol || width != 1 || *symbol != c) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", unsigned(c));
    throw std::invalid_argument(std::string(what) + " " + hex +
                                " is not one that takes one column of the screen");
  }
  return c;
}

std::optional<Symbol> SymbolTable::OfCluster(std::string_view cluster, int& width) {
  char32_t first = 0;
  const std::size_t length = Utf8CharacterLength(cluster, first);
  if (length == cluster.size() && IsPrintableAscii(first)) {
    width = 1;  // ASCII
    return first;
  }
  const Grapheme grapheme = FirstGrapheme(cluster);
  // A cluster that would merge with its neighbour once they stand side by side would leave the
  // field a character short of its positions.
  if (grapheme.length != cluster.size() || grapheme.control || !grapheme.has_base ||
      VisibleText(cluster) != cluster || JoinsNeighbours(cluster)) {
    return std::nullopt;
  }
  width = grapheme.width;
  if (length == cluster.size()) return first;
  const ClusterHandle handle = clusters_.Intern(cluster);
  if (handle == facts_.size()) facts_.push_back({first, width == 2});
  return kFirstClusterSymbol + Symbol(handle);
}

Symbols SymbolTable::OfText(std::string_view text) {
  Symbols symbols;
  symbols.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (IsPrintableAscii(byte) &&
        (text.size() == 1 || static_cast<unsigned char>(text[1]) < 0x80)) {
      symbols.push_back(byte);  // ASCII before ASCII: a cluster of its own
      text.remove_prefix(1);
      continue;
    }
    const Grapheme grapheme = FirstGrapheme(text);
    if (grapheme.length == 0) break;  // the caller checked the text first
    int width = 1;
    const std::optional<Symbol> symbol = OfCluster(text.substr(0, grapheme.length), width);
    // A cluster without a base of its own stands on a no-break space, as the screen shows it.
    symbols.push_back(symbol.value_or(U'\u00A0'));
    if (symbol && width == 2) symbols.push_back(kContinuationSymbol);
    text.remove_prefix(grapheme.length);
  }
  return symbols;
}

int SymbolTable::Width(Symbol symbol) const {
  if (symbol < kFirstWide) return 1;
  if (symbol >= kMarkerSymbol) return 1;
  if (symbol >= kFirstClusterSymbol) return facts_[symbol - kFirstClusterSymbol].wide ? 2 : 1;
  return WidthOfCodePoint(symbol);
}

char32_t SymbolTable::Base(Symbol symbol) const {
  if (symbol >= kFirstClusterSymbol && symbol < kMarkerSymbol) {
    return facts_[symbol - kFirstClusterSymbol].base;
  }
  return symbol;
}

bool SymbolTable::IsLetter(Symbol symbol) const {
  const char32_t base = Base(symbol);
  if (base < 0x80) return (base >= 'A' && base <= 'Z') || (base >= 'a' && base <= 'z');
  if (base >= kFirstClusterSymbol) return false;
  return IsUnicodeLetter(base);
}

void SymbolTable::AppendUtf8(Symbol symbol, std::string& text) const {
  if (symbol < 0x80) {
    text.push_back(static_cast<char>(symbol));
  } else if (symbol >= kMarkerSymbol) {
    // a continuation or a marker shows nothing of its own
  } else if (symbol >= kFirstClusterSymbol) {
    text += clusters_.Text(symbol - kFirstClusterSymbol).value_or("");
  } else {
    text += maskfield::Utf8(symbol);
  }
}

std::string SymbolTable::Utf8(std::u32string_view symbols) const {
  std::string text;
  Utf8Into(symbols, text);
  return text;
}

void SymbolTable::Utf8Into(std::u32string_view symbols, std::string& text) const {
  text.resize(symbols.size());
  std::size_t i = 0;
  for (; i < symbols.size() && symbols[i] < 0x80; ++i) text[i] = static_cast<char>(symbols[i]);
  if (i == symbols.size()) return;  // ASCII, without a byte's worth of work more
  text.resize(i);
  for (; i < symbols.size(); ++i) AppendUtf8(symbols[i], text);
}

}  // namespace maskfield
