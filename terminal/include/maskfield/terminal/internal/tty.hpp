#pragma once
// The terminal device under the backend: whether the program may use it now, a descriptor of
// the backend's own for output, SIGTTOU held off while the terminal is given back, and the
// terminal's answer to "where is the cursor".

#include <signal.h>

#include <cstddef>
#include <optional>
#include <string_view>

namespace maskfield {

// Whether this process may use the terminal on `fd` now: it is in the terminal's foreground
// process group, or the terminal is not its controlling terminal (then nobody else competes).
bool InForeground(int fd);

// A descriptor of its own on the terminal of `fd`, non-blocking, so that a full terminal never
// blocks a write, without changing the flags that the shell shares with us on `fd`; -1 when the
// terminal cannot be opened again.
int OpenOwnOutput(int fd);

// The position in a cursor position report (Esc [ row ; column R) within `bytes`, 1-based, and
// where the report starts and ends; nothing when `bytes` holds none.
struct CursorReport {
  int row = 0, column = 0;
  std::size_t begin = 0, end = 0;
};
std::optional<CursorReport> FindCursorReport(std::string_view bytes);

// While alive, SIGTTOU is ignored: a program that gives the terminal back after losing the
// foreground (its parent stopped first, and the shell took the terminal) is not stopped for it.
class TtouIgnored {
 public:
  TtouIgnored();
  ~TtouIgnored();
  TtouIgnored(const TtouIgnored&) = delete;
  TtouIgnored& operator=(const TtouIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace maskfield
