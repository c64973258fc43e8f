#pragma once
// A key as a value: any Unicode character or grapheme cluster (a flag, an emoji with its skin
// tone, a letter with its combining marks; control characters such as Enter and Ctrl-E
// included) or a key that produces none (the cursor keys, Ins, Del, function keys, ...), named
// by its PC scan code. Pasted text and a mouse click are input of the same stream, so they are
// keys of their own kinds here. It converts from and to the console's key texts
// (maskfield/console/keys.hpp).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <maskfield/console/keys.hpp>

namespace maskfield {

// Where a click landed on the screen: row and column, 1-based.
struct ClickPlace {
  int row = 0;
  int column = 0;
  bool operator==(const ClickPlace&) const = default;
};

// The keys that have a name of their own.
enum class NamedKey : std::uint8_t {
  Enter,
  Tab,
  Esc,
  Backspace,
  CtrlE,
  Home,
  Up,
  PgUp,
  Left,
  Right,
  End,
  Down,
  PgDn,
  Ins,
  Del,
};

class Key {
 public:
  // The key named `name`; implicit, as a name is a key.
  Key(NamedKey name);
  // One of the console's key texts fixed at compile time, such as key::Enter or key::Left.
  Key(key::KeyText text);
  // A one-character ASCII literal, such as "5".
  consteval Key(const char (&text)[2])
      : kind_(Kind::Character),
        value_(Ascii(text[0])),
        text_{text[0], '\0'},
        text_size_(1),
        utf8_{text[0], '\0', '\0', '\0'},
        utf8_size_(1) {}

  // The key that types `c`, a Unicode scalar value; std::invalid_argument for anything else.
  static Key Character(char32_t c);
  // The key that types `cluster`: exactly one grapheme cluster of valid UTF-8, kept as it is (not
  // composed); std::invalid_argument for anything else. A cluster of one code point is the key
  // of that character, a control character included.
  static Key Character(std::string_view cluster);
  // The key without a character whose PC scan code is `scan_code`.
  static Key Scan(std::uint8_t scan_code);
  // Text that the user pasted, as it arrived (UTF-8, possibly invalid or with control
  // characters: a field takes what it can of it).
  static Key Paste(std::string_view text);
  // A click of the mouse's first button at `row` and `column` (1-255 each); else
  // std::invalid_argument.
  static Key Click(int row, int column);
  // The key of a console key text: a code page 437 character, character 0 and a scan code, the
  // UTF-8 of one character beyond code page 437 or of one grapheme cluster of several code points
  // (with no control character), a paste or a click. None for "" (no key) and for a text that is
  // no key.
  static std::optional<Key> FromText(std::string_view text);

  // Whether the key types a character or a cluster.
  bool is_character() const { return kind_ == Kind::Character || kind_ == Kind::Cluster; }
  // The character the key types, when it types a cluster of one code point.
  std::optional<char32_t> character() const;
  // The UTF-8 of what the key types, when it types a character or a cluster; valid while the key
  // lives.
  std::optional<std::string_view> cluster() const;
  // The scan code of a key without a character.
  std::optional<std::uint8_t> scan_code() const;
  std::optional<NamedKey> name() const;
  // The pasted text of a paste.
  std::optional<std::string_view> pasted() const;
  // Where a click landed.
  std::optional<ClickPlace> click() const;
  // The console's key text of the key, valid while the key lives; none for a character or cluster
  // that code page 437 lacks, a paste and a click (see KeyText).
  std::optional<std::string_view> Text() const {
    if (text_size_ == 0) return std::nullopt;
    return std::string_view(text_, text_size_);
  }
  // The console's text of any key, a paste and a click included; for a character or cluster that
  // code page 437 lacks, its UTF-8.
  std::string KeyText() const;

  bool operator==(const Key& other) const {
    return kind_ == other.kind_ && value_ == other.value_ && pasted_ == other.pasted_;
  }

 private:
  // A Cluster types several code points, kept in pasted_.
  enum class Kind : std::uint8_t { Character, Cluster, Scan, Paste, Click };
  Key(Kind kind, char32_t value);
  static consteval char32_t Ascii(char c) {
    if (static_cast<unsigned char>(c) >= 0x80) throw "a key literal is one ASCII character";
    return static_cast<char32_t>(c);
  }

  Kind kind_;
  char32_t value_;
  // The key text, worked out once: the fields take it for every key.
  char text_[2] = {};
  std::uint8_t text_size_ = 0;
  // The UTF-8 of a character.
  char utf8_[4] = {};
  std::uint8_t utf8_size_ = 0;
  // A paste's text or a cluster's (an optional, so that the other keys stay constant
  // expressions); a click keeps its place in value_.
  std::optional<std::string> pasted_;
};

}  // namespace maskfield
