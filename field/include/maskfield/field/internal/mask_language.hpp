#pragma once
// The mask language in one table: each row is a mask character that marks a data position, with
// what the position takes, how text-box editing removes from its stretch, how a pasted character
// lands there and what the mask as a whole does for it. Every other mask character is a literal.
// A new mask character is a new row; the masks (mask.cpp), the string editor, its pastes and the
// mask checks read nothing else.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>

namespace maskfield {

// What a position takes beyond ASCII, in a field of any script.
enum class BeyondAscii : std::uint8_t {
  Nothing,
  Printable,  // any printable character or cluster
  Letters,    // a letter of any script
};

struct MaskCharacter {
  char symbol = '\0';
  // Typed, as a one-byte key (VARLOSTR's code page 437, and the ASCII of every field): every code
  // up to `up_to` (none when it is negative), the letters of `letters` in either case, the space
  // and Backspace (code 8) where they say so.
  int up_to = -1;
  std::string_view letters = "";
  bool space = false;
  bool backspace = false;
  BeyondAscii beyond_ascii = BeyondAscii::Nothing;
  // Text-box editing: a removed character closes its stretch up (else its position is blanked),
  // and a field of this character alone starts inserting.
  bool closes_up = false;
  // Pasted, only a digit goes here: typed, a digit position takes the punctuation below its digit
  // too, but "(415) 555-0123" pasted into a phone mask gives its digits.
  bool pasted_digits_only = false;
  // A pasted copy of one of the mask's own literals is data here (the "M" of a mask that reads
  // "(M/F):|"); elsewhere it is dropped (the "/" of a date pasted into "##/##").
  bool takes_pasted_literal = false;
  // A mask that holds it keeps the cursor hidden: it shows a message and waits for an exit key.
  bool hides_cursor = false;
};

namespace mask_rows {

constexpr MaskCharacter Digit(char digit) {
  return {.symbol = digit, .up_to = static_cast<unsigned char>(digit), .pasted_digits_only = true};
}

}  // namespace mask_rows

inline constexpr MaskCharacter kMaskCharacters[] = {
    // A digit: at most that digit, so that "19/39/99" keeps a month's first digit to 0 or 1.
    mask_rows::Digit('0'),
    mask_rows::Digit('1'),
    mask_rows::Digit('2'),
    mask_rows::Digit('3'),
    mask_rows::Digit('4'),
    mask_rows::Digit('5'),
    mask_rows::Digit('6'),
    mask_rows::Digit('7'),
    mask_rows::Digit('8'),
    mask_rows::Digit('9'),
    // Free: any character.
    {.symbol = '#', .up_to = 255, .beyond_ascii = BeyondAscii::Printable, .closes_up = true},
    // A letter or the space.
    {.symbol = '@',
     .letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
     .space = true,
     .backspace = true,
     .beyond_ascii = BeyondAscii::Letters,
     .closes_up = true,
     .takes_pasted_literal = true},
    // Yes or no, or the space.
    {.symbol = '*', .letters = "YN", .space = true, .takes_pasted_literal = true},
    // Male or female, or the space.
    {.symbol = '|', .letters = "MF", .space = true, .takes_pasted_literal = true},
    // A message: takes nothing.
    {.symbol = '~', .hides_cursor = true},
};

namespace mask_rows {

// Each row's character is ASCII and has no other row.
constexpr bool SymbolsAreAsciiAndUnique() {
  for (std::size_t i = 0; i < std::size(kMaskCharacters); ++i) {
    const auto symbol = static_cast<unsigned char>(kMaskCharacters[i].symbol);
    if (symbol == 0 || symbol >= 0x80) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kMaskCharacters[j].symbol == kMaskCharacters[i].symbol) return false;
    }
  }
  return true;
}
static_assert(SymbolsAreAsciiAndUnique());

// The row of each ASCII character, or -1 for a literal.
constexpr std::array<std::int8_t, 128> RowIndex() {
  std::array<std::int8_t, 128> index{};
  index.fill(-1);
  for (std::size_t i = 0; i < std::size(kMaskCharacters); ++i) {
    index[static_cast<unsigned char>(kMaskCharacters[i].symbol)] = static_cast<std::int8_t>(i);
  }
  return index;
}
inline constexpr std::array<std::int8_t, 128> kRowIndex = RowIndex();

// The one-byte keys a row takes as typed, 256 bits.
struct TypedKeys {
  std::array<std::uint64_t, 4> bits{};
  constexpr bool contains(unsigned char key) const { return (bits[key / 64] >> (key % 64)) & 1u; }
};

constexpr TypedKeys TypedKeysOf(const MaskCharacter& row) {
  TypedKeys keys;
  for (int code = 0; code < 256; ++code) {
    const char upper = code >= 'a' && code <= 'z' ? char(code - 'a' + 'A') : char(code);
    const bool taken = code <= row.up_to ||
                       (code < 0x80 && row.letters.find(upper) != std::string_view::npos) ||
                       (row.space && code == ' ') || (row.backspace && code == '\b');
    if (taken) keys.bits[std::size_t(code / 64)] |= std::uint64_t{1} << (code % 64);
  }
  return keys;
}

constexpr auto AllTypedKeys() {
  std::array<TypedKeys, std::size(kMaskCharacters)> all{};
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = TypedKeysOf(kMaskCharacters[i]);
  return all;
}
inline constexpr auto kTypedKeys = AllTypedKeys();

}  // namespace mask_rows

// The row of mask character `c` (a byte of code page 437 or a code point), or none for a literal.
template <typename Unit>
constexpr const MaskCharacter* MaskCharacterOf(Unit c) {
  const auto code = static_cast<std::uint32_t>(
      static_cast<std::make_unsigned_t<Unit>>(c));  // a char beyond ASCII is no placeholder
  if (code >= mask_rows::kRowIndex.size()) return nullptr;
  const int row = mask_rows::kRowIndex[code];
  return row < 0 ? nullptr : &kMaskCharacters[row];
}

// Whether the row takes the one-byte key as typed.
constexpr bool TakesTyped(const MaskCharacter& row, unsigned char key) {
  return mask_rows::kTypedKeys[std::size_t(&row - kMaskCharacters)].contains(key);
}

}  // namespace maskfield
