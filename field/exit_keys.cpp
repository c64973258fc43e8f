#include <maskfield/field/exit_keys.hpp>

#include <maskfield/console/keys.hpp>

namespace maskfield {

namespace {

// A flag of 2 or -1 is as good as 0: only exactly 1 enables a key.
std::int16_t CodeIfEnabled(std::int16_t flag, std::int16_t code) {
  return flag == 1 ? code : 0;
}

}  // namespace

std::int16_t EnabledExitCode(std::string_view key, const ExitKeyFlags& flags) {
  if (key::IsExtended(key)) {
    switch (key::ScanCode(key)) {
      case key::scan::kUp:
        return CodeIfEnabled(flags.up, 1);
      case key::scan::kPgUp:
        return CodeIfEnabled(flags.pg_up, 2);
      case key::scan::kDown:
        return CodeIfEnabled(flags.down, 3);
      case key::scan::kPgDn:
        return CodeIfEnabled(flags.pg_dn, 4);
      default:
        return 0;
    }
  }
  if (key == key::Enter) return CodeIfEnabled(flags.enter, 5);
  if (key == key::Tab) return CodeIfEnabled(flags.tab, 6);
  if (key == key::Esc) return CodeIfEnabled(flags.esc, 7);
  return 0;
}

}  // namespace maskfield
