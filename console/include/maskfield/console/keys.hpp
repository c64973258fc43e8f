#pragma once
// Key texts as the console delivers them: one character for a key that produces one, or
// character 0 followed by the PC keyboard scan code for any other key.
//
// A typed character that code page 437 lacks (李, €, an emoji, a letter with a mark that has no
// code page 437 form) comes as its UTF-8 text: one grapheme cluster, composed, of two or more
// bytes (an ASCII letter with a combining mark starts with the letter). Such a text is never one
// character long and never starts with character 0, so it is told apart from both kinds above.
//
// Two kinds of input that are no key have texts of their own, which start with character 0 and
// a code no PC key has: pasted text, which reaches a field as one unit, and a click of the
// mouse's first button.

#include <cstddef>
#include <string>
#include <string_view>

namespace maskfield::key {

namespace scan {
inline constexpr unsigned char kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                               kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
// The cursor keys with Alt held: keys of their own, as the PC keyboard gives them.
inline constexpr unsigned char kAltUp = 152, kAltLeft = 155, kAltRight = 157, kAltDown = 160;
}  // namespace scan

// A key text fixed at compile time: one or two characters, usable wherever a key text is,
// as a std::string or a std::string_view.
class KeyText {
 public:
  consteval KeyText(const char (&text)[2]) : text_{text[0], '\0'}, size_(1) {}
  constexpr KeyText(char first, char second) : text_{first, second}, size_(2) {}
  constexpr operator std::string_view() const { return {text_, size_}; }
  operator std::string() const { return std::string(text_, size_); }
  friend constexpr bool operator==(KeyText a, std::string_view b) {
    return std::string_view(a) == b;
  }

 private:
  char text_[2];
  std::size_t size_;
};

// The key text of the extended key with `scan_code`; whether `k` is one; and its scan code.
constexpr KeyText Extended(unsigned char scan_code) {
  return KeyText('\0', char(scan_code));
}
constexpr bool IsExtended(std::string_view k) {
  return k.size() == 2 && k[0] == '\0';
}
constexpr unsigned char ScanCode(std::string_view k) {
  return static_cast<unsigned char>(k[1]);
}

// Pasted text: character 0, kPasteCode, then the text as it arrived, in UTF-8.
inline constexpr unsigned char kPasteCode = 0xF0;
// A click: character 0, kClickCode, then the screen's row and column (1-based) as one byte each.
inline constexpr unsigned char kClickCode = 0xF1;

// The screen changed its size: what WaitForKey gives a program whose backend sizes the console
// to the terminal, once the console has taken the new size. It means nothing to a field.
inline constexpr unsigned char kResizeCode = 0xF2;
inline constexpr KeyText Resized = Extended(kResizeCode);

inline std::string PasteText(std::string_view utf8) {
  std::string text{'\0', char(kPasteCode)};
  text += utf8;
  return text;
}
inline std::string ClickText(int row, int column) {
  return std::string{'\0', char(kClickCode), char(row), char(column)};
}
constexpr bool IsPaste(std::string_view k) {
  return k.size() >= 2 && k[0] == '\0' && static_cast<unsigned char>(k[1]) == kPasteCode;
}
constexpr bool IsClick(std::string_view k) {
  return k.size() == 4 && k[0] == '\0' && static_cast<unsigned char>(k[1]) == kClickCode &&
         k[2] != '\0' && k[3] != '\0';
}

inline constexpr KeyText Enter = "\r";
inline constexpr KeyText Tab = "\t";
inline constexpr KeyText Esc = "\x1b";
inline constexpr KeyText Backspace = "\b";
inline constexpr KeyText CtrlE = "\x05";
inline constexpr KeyText Home = Extended(scan::kHome);
inline constexpr KeyText Up = Extended(scan::kUp);
inline constexpr KeyText PgUp = Extended(scan::kPgUp);
inline constexpr KeyText Left = Extended(scan::kLeft);
inline constexpr KeyText Right = Extended(scan::kRight);
inline constexpr KeyText End = Extended(scan::kEnd);
inline constexpr KeyText Down = Extended(scan::kDown);
inline constexpr KeyText PgDn = Extended(scan::kPgDn);
inline constexpr KeyText Ins = Extended(scan::kIns);
inline constexpr KeyText Del = Extended(scan::kDel);
inline constexpr KeyText AltUp = Extended(scan::kAltUp);
inline constexpr KeyText AltLeft = Extended(scan::kAltLeft);
inline constexpr KeyText AltRight = Extended(scan::kAltRight);
inline constexpr KeyText AltDown = Extended(scan::kAltDown);

}  // namespace maskfield::key
