#pragma once
// The exit keys shared by both editors and by the field objects: the keys that can end an edit,
// their codes, and the two ways of saying which of them are enabled (a set, or the editors'
// seven flags, of which only a flag of exactly 1 enables its key).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace maskfield {

// The keys that can end an edit; the values are the editors' exit codes.
enum class ExitKey : std::int16_t {
  Up = 1,
  PgUp = 2,
  Down = 3,
  PgDn = 4,
  Enter = 5,
  Tab = 6,
  Esc = 7
};

// A set of exit keys, such as {ExitKey::Enter, ExitKey::Tab}.
class ExitKeys {
 public:
  constexpr ExitKeys() = default;
  constexpr ExitKeys(std::initializer_list<ExitKey> keys) {
    for (ExitKey key : keys) bits_ |= Bit(key);
  }
  // All seven keys.
  static constexpr ExitKeys All() {
    return {ExitKey::Up,    ExitKey::PgUp, ExitKey::Down, ExitKey::PgDn,
            ExitKey::Enter, ExitKey::Tab,  ExitKey::Esc};
  }
  constexpr bool contains(ExitKey key) const { return (bits_ & Bit(key)) != 0; }
  constexpr void insert(ExitKey key) { bits_ |= Bit(key); }
  constexpr void erase(ExitKey key) { bits_ &= ~Bit(key); }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool operator==(const ExitKeys&) const = default;

 private:
  static constexpr unsigned Bit(ExitKey key) { return 1u << static_cast<int>(key); }
  unsigned bits_ = 0;
};

// The keys that end a field object's edit and EditString's unless the caller says otherwise.
inline constexpr ExitKeys kEditExitKeys{ExitKey::Enter, ExitKey::Esc};

// The editors' seven exit-key flags, in their argument order. A key is enabled only when its flag
// is exactly 1; 0, 2 and -1 all leave it disabled. Written as ExitKeyFlags{.enter = 1, .tab = 1}.
struct ExitKeyFlags {
  std::int16_t up = 0, pg_up = 0, down = 0, pg_dn = 0, enter = 0, tab = 0, esc = 0;
  bool operator==(const ExitKeyFlags&) const = default;
};

// The keys whose flag is exactly 1.
ExitKeys EnabledKeys(const ExitKeyFlags& flags);
// A flag of 1 for each key of the set, 0 for the others.
ExitKeyFlags FlagsFor(const ExitKeys& keys);

// The exit key that the key text `key` (maskfield/console/keys.hpp) is, enabled or not.
std::optional<ExitKey> ExitKeyOf(std::string_view key);

// Exit codes: Up 1, PgUp 2, Down 3, PgDn 4, Enter 5, Tab 6, Esc 7.
// The code of `key` when it is an exit key whose flag is 1, else 0.
std::int16_t EnabledExitCode(std::string_view key, const ExitKeyFlags& flags);

}  // namespace maskfield
