/*
 * Converts between per-key flags, sets of exit keys and the key texts a console delivers.
 * EnabledExitCode combines two of the conversions, naming the key first and then looking it up in
 * the enabled set. Nothing is kept between calls.
 */
#include <maskfield/field/exit_keys.hpp>

#include <maskfield/console/keys.hpp>

namespace maskfield {

ExitKeys EnabledKeys(const ExitKeyFlags& flags) {
  // A flag of 2 or -1 is as good as 0: only exactly 1 enables a key.
  ExitKeys keys;
  // The first entry spells out std::pair because bare braces give the loop no element type to
  // deduce.
  for (auto [flag, key] : {std::pair{flags.up, ExitKey::Up},
                           {flags.pg_up, ExitKey::PgUp},
                           {flags.down, ExitKey::Down},
                           {flags.pg_dn, ExitKey::PgDn},
                           {flags.enter, ExitKey::Enter},
                           {flags.tab, ExitKey::Tab},
                           {flags.esc, ExitKey::Esc}}) {
    if (flag == 1) keys.insert(key);
  }
  return keys;
}

ExitKeyFlags FlagsFor(const ExitKeys& keys) {
  const auto flag = [&](ExitKey key) { return std::int16_t(keys.contains(key) ? 1 : 0); };
  // These values are positional, so their order must match the members of ExitKeyFlags.
  return {flag(ExitKey::Up),    flag(ExitKey::PgUp), flag(ExitKey::Down), flag(ExitKey::PgDn),
          flag(ExitKey::Enter), flag(ExitKey::Tab),  flag(ExitKey::Esc)};
}

std::optional<ExitKey> ExitKeyOf(std::string_view key) {
  // This branch returns in every case, so an extended key never reaches the text comparisons
  // below.
  if (key::IsExtended(key)) {
    switch (key::ScanCode(key)) {
      case key::scan::kUp:
        return ExitKey::Up;
      case key::scan::kPgUp:
        return ExitKey::PgUp;
      case key::scan::kDown:
        return ExitKey::Down;
      case key::scan::kPgDn:
        return ExitKey::PgDn;
      default:
        return std::nullopt;
    }
  }
  if (key == key::Enter) return ExitKey::Enter;
  if (key == key::Tab) return ExitKey::Tab;
  if (key == key::Esc) return ExitKey::Esc;
  return std::nullopt;
}

std::int16_t EnabledExitCode(std::string_view key, const ExitKeyFlags& flags) {
  const std::optional<ExitKey> exit_key = ExitKeyOf(key);
  // 0 covers both a key that cannot end an edit and one that is switched off: PgUp gives 2 when
  // flags.pg_up is 1, otherwise 0.
  if (!exit_key || !EnabledKeys(flags).contains(*exit_key)) return 0;
  return static_cast<std::int16_t>(*exit_key);
}

}  // namespace maskfield
