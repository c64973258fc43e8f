#pragma once
// A small C++ entry point to the two editors: options in, a result out. It is a thin layer over
// VARLOSTR and VARLONUM, which do all the editing.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace maskfield {

// The keys that can end an edit, with their exit codes.
enum class ExitKey : std::int16_t { Up = 1, PgUp = 2, Down = 3, PgDn = 4, Enter = 5, Tab = 6, Esc = 7 };

// A set of exit keys.
class ExitKeys {
 public:
  ExitKeys(std::initializer_list<ExitKey> keys) {
    for (ExitKey key : keys) bits_ |= Bit(key);
  }
  bool contains(ExitKey key) const { return (bits_ & Bit(key)) != 0; }

 private:
  static unsigned Bit(ExitKey key) { return 1u << static_cast<int>(key); }
  unsigned bits_ = 0;
};

enum class LetterCase : std::int16_t { AsTyped = 0, Upper = 1, Lower = 2 };

struct EditOptions {
  LetterCase letter_case = LetterCase::AsTyped;  // the numeric editor has no case mode
  ExitKeys exit_keys = {ExitKey::Enter, ExitKey::Esc};
};

struct EditResult {
  std::string text;       // what the editor returned: the data characters, or the number as text
  std::string formatted;  // what it left in its value argument
  ExitKey exit_key = ExitKey::Enter;
};

// Edits `value` under `mask` with the string editor at the console's cursor.
EditResult EditString(Console& console, std::string_view value, std::string_view mask,
                      const EditOptions& options = {});
// Edits the number `value` under `mask` with the numeric editor at the console's cursor.
EditResult EditNumber(Console& console, std::string_view value, std::string_view mask,
                      const EditOptions& options = {});

}  // namespace maskfield
