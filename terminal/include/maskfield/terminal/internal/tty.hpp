#pragma once
// The terminal device under the backend: whether the program may use it now, a descriptor of
// the backend's own for output, its modes, SIGTTOU held off while the terminal is given back, and
// the terminal's answer to "where is the cursor".

#include <signal.h>
#include <termios.h>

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

// The terminal's modes as found, and the program's: keys byte by byte, unechoed, with CR as it
// is, without flow control (Ctrl-S) or the extended line discipline (Ctrl-V, Ctrl-O); Ctrl-C
// and Ctrl-Z still signal. Nothing is set on a descriptor that is not a terminal.
class TerminalModes {
 public:
  // Reads the modes of the terminal on `fd` as they are now.
  void Read(int fd);
  // The program's modes, after the output written so far has gone out.
  void SetProgram() const;
  // The modes found; `drain`: after the output written so far has gone out.
  void SetOriginal(bool drain) const;
  // The modes found, or nothing when `fd` is not a terminal.
  const termios* original() const { return known_ ? &original_ : nullptr; }

 private:
  int fd_ = -1;
  bool known_ = false;
  termios original_{};
  termios program_{};
};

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
