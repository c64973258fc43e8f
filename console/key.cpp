/*
 * Turns console key texts into Key values and back. FromText sorts a text by its form, and its
 * results, like those of the factories, are built by the private constructor, which works out the
 * key text and the UTF-8 once so that later reads are cheap. The constructors from a NamedKey or a
 * KeyText go through FromText as well, so one keystroke has one representation and plain equality
 * works. KeyText takes the way back, and name() finds a key by comparing it with the table of
 * named keys.
 */
#include <maskfield/console/key.hpp>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/control.hpp>
#include <maskfield/console/graphemes.hpp>
#include <maskfield/console/utf8.hpp>

namespace maskfield {
namespace {

struct Named {
  NamedKey name;
  key::KeyText text;
};

// The entries stand in the order of NamedKey's enumerators, because the constructor from a name
// uses the enumerator's value as an index here. A new name needs its row at the same position.
constexpr Named kNamed[] = {
    {NamedKey::Enter, key::Enter}, {NamedKey::Tab, key::Tab},
    {NamedKey::Esc, key::Esc},     {NamedKey::Backspace, key::Backspace},
    {NamedKey::CtrlE, key::CtrlE}, {NamedKey::Home, key::Home},
    {NamedKey::Up, key::Up},       {NamedKey::PgUp, key::PgUp},
    {NamedKey::Left, key::Left},   {NamedKey::Right, key::Right},
    {NamedKey::End, key::End},     {NamedKey::Down, key::Down},
    {NamedKey::PgDn, key::PgDn},   {NamedKey::Ins, key::Ins},
    {NamedKey::Del, key::Del},
};

// Whether valid UTF-8 `text` holds a control character anywhere.
bool HasControl(std::string_view text) {
  // Malformed bytes count as a control: their length of 0 would otherwise keep the loop from
  // advancing.
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t length = Utf8CharacterLength(text, c);
    if (length == 0 || IsControlCharacter(c)) return true;
    text.remove_prefix(length);
  }
  return false;
}

bool IsScalarValue(char32_t c) {
  return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

// For a paste or a cluster the caller must fill pasted_ afterwards, since pasted(), cluster() and
// KeyText() dereference it.
Key::Key(Kind kind, char32_t value) : kind_(kind), value_(value) {
  if (kind == Kind::Paste || kind == Kind::Click || kind == Kind::Cluster) {
    // No key text of two characters: the fields' cores never see these as keys.
    return;
  }
  // text_[0] is already 0 from its initializer, so scan code 75 gives the two characters 0 and 75.
  if (kind == Kind::Scan) {
    text_[1] = static_cast<char>(value);
    text_size_ = 2;
    return;
  }
  const std::string utf8 = Utf8(value);
  std::copy(utf8.begin(), utf8.end(), utf8_);
  utf8_size_ = static_cast<std::uint8_t>(utf8.size());
  // é (U+00E9) keeps C3 A9 in utf8_ but gets the single byte 0x82 as key text. Without a code page
  // 437 form text_size_ stays 0, and KeyText() falls back to the UTF-8.
  if (value < 0x80) {  // ASCII and the control codes are their own key texts
    text_[0] = static_cast<char>(value);
    text_size_ = 1;
  } else if (const std::optional<unsigned char> code = Cp437FromUnicode(value)) {
    text_[0] = static_cast<char>(*code);
    text_size_ = 1;
  }
}

Key::Key(NamedKey name) : Key(*FromText(kNamed[static_cast<std::size_t>(name)].text)) {}

// The initial kind and value are placeholders, overwritten as a whole by the parsed key.
Key::Key(key::KeyText text) : kind_(Kind::Character), value_(0) {
  const std::optional<Key> key = FromText(text);
  if (!key) {
    throw std::invalid_argument("the key text \"" + VisibleText(std::string_view(text)) +
                                "\" is no key");
  }
  *this = *key;
}

Key Key::Character(char32_t c) {
  if (!IsScalarValue(c)) {
    char name[24];
    std::snprintf(name, sizeof name, "U+%04lX", static_cast<unsigned long>(c));
    throw std::invalid_argument(std::string(name) + " is not a Unicode character");
  }
  return Key(Kind::Character, c);
}

Key Key::Character(std::string_view cluster) {
  // FirstGrapheme needs a non-empty text, so an empty one gets a default Grapheme, whose length 0
  // is refused below.
  const Grapheme grapheme = cluster.empty() ? Grapheme{} : FirstGrapheme(cluster);
  if (grapheme.length == 0 || grapheme.length != cluster.size()) {
    throw std::invalid_argument("Key::Character: \"" + VisibleText(cluster) +
                                "\" is not one grapheme cluster of UTF-8");
  }
  char32_t c = 0;
  // One code point becomes a Character, never a Cluster: equality compares kinds, so both
  // overloads must agree on the same character.
  if (Utf8CharacterLength(cluster, c) == cluster.size()) return Key(Kind::Character, c);
  Key key(Kind::Cluster, 0);
  key.pasted_.emplace(cluster);
  return key;
}

Key Key::Scan(std::uint8_t scan_code) {
  return Key(Kind::Scan, scan_code);
}

Key Key::Paste(std::string_view text) {
  Key key(Kind::Paste, 0);
  key.pasted_.emplace(text);
  return key;
}

Key Key::Click(int row, int column) {
  if (row < 1 || row > 255 || column < 1 || column > 255) {
    throw std::invalid_argument("Key::Click: row " + std::to_string(row) + ", column " +
                                std::to_string(column) + " is not a place 1-255");
  }
  // Row 3, column 10 is stored as 3 * 256 + 10 = 778; click() splits it again. The range check
  // keeps each part within its byte.
  return Key(Kind::Click, char32_t(row << 8 | column));
}

// GCC's sanitizer build takes the empty optional string of a key returned by value for one that
// may be used uninitialized; it is initialized (empty) by every constructor.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::optional<Key> Key::FromText(std::string_view text) {
  // Pastes are tested before extended keys, because an empty paste is also two characters starting
  // with 0.
  if (key::IsPaste(text)) return Paste(text.substr(2));
  if (key::IsClick(text)) {
    return Click(static_cast<unsigned char>(text[2]), static_cast<unsigned char>(text[3]));
  }
  if (key::IsExtended(text)) return Key(Kind::Scan, key::ScanCode(text));
  if (text.size() > 1) {
    // A typed character beyond code page 437 comes as its UTF-8 text, and so does a cluster.
    char32_t c = 0;
    if (Utf8CharacterLength(text, c) == text.size()) {
      // A character of several bytes is at least U+0080, so this refuses exactly the C1 controls
      // U+0080 to U+009F.
      if (c < 0xA0) return std::nullopt;
      return Key(Kind::Character, c);
    }
    const Grapheme grapheme = FirstGrapheme(text);
    if (grapheme.length != text.size() || grapheme.control || HasControl(text)) {
      return std::nullopt;
    }
    return Character(text);
  }
  if (text.size() != 1) return std::nullopt;
  // Bytes from 0x80 on skip the control test: 0x82 is é in code page 437, although U+0082 is a
  // control.
  const auto code = static_cast<unsigned char>(text[0]);
  // The control codes are the characters of the same number; the others are code page 437's.
  if (code < 0x80 && IsControlCharacter(code)) return Key(Kind::Character, code);
  const std::optional<char32_t> c = UnicodeFromCp437(code);
  if (!c) return std::nullopt;
  return Key(Kind::Character, *c);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::optional<char32_t> Key::character() const {
  if (kind_ != Kind::Character) return std::nullopt;
  return value_;
}

std::optional<std::string_view> Key::cluster() const {
  if (kind_ == Kind::Cluster) return *pasted_;
  if (kind_ != Kind::Character) return std::nullopt;
  return std::string_view(utf8_, utf8_size_);
}

std::optional<std::uint8_t> Key::scan_code() const {
  if (kind_ != Kind::Scan) return std::nullopt;
  return static_cast<std::uint8_t>(value_);
}

std::optional<std::string_view> Key::pasted() const {
  if (kind_ != Kind::Paste) return std::nullopt;
  return *pasted_;
}

std::optional<ClickPlace> Key::click() const {
  if (kind_ != Kind::Click) return std::nullopt;
  return ClickPlace{int(value_ >> 8), int(value_ & 0xFF)};
}

std::string Key::KeyText() const {
  if (kind_ == Kind::Paste) return key::PasteText(*pasted_);
  if (const std::optional<ClickPlace> place = click()) {
    return key::ClickText(place->row, place->column);
  }
  if (const std::optional<std::string_view> text = Text()) return std::string(*text);
  // Only characters and clusters without a key text get here, so cluster() has a value.
  return std::string(cluster().value_or(""));
}

std::optional<NamedKey> Key::name() const {
  // Keys are compared rather than texts, so Enter is recognised however it was made,
  // Character(U'\r') included.
  for (const Named& named : kNamed) {
    if (*this == *FromText(named.text)) return named.name;
  }
  return std::nullopt;
}

}  // namespace maskfield
