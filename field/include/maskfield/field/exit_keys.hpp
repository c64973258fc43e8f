#pragma once
// The exit keys shared by both editors: a key ends an edit only when its flag is exactly 1.

#include <cstdint>
#include <string_view>

namespace maskfield {

struct ExitKeyFlags {
  std::int16_t up, pg_up, down, pg_dn, enter, tab, esc;
};

// Exit codes: Up 1, PgUp 2, Down 3, PgDn 4, Enter 5, Tab 6, Esc 7.
// The code of `key` when it is an exit key whose flag is 1, else 0.
std::int16_t EnabledExitCode(std::string_view key, const ExitKeyFlags& flags);

}  // namespace maskfield
