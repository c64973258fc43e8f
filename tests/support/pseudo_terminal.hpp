#pragma once
// A pseudo-terminal of a given size for in-process tests and benchmarks of the terminal backend:
// the program side (`terminal()`) for the backend, the user side (`user()`) for the code that
// plays the user and reads what the backend sent. Both ends close with the object.

#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string_view>

#include <maskfield/console/screen_model.hpp>

namespace maskfield::testing {

class PseudoTerminalPair {
 public:
  explicit PseudoTerminalPair(int rows = kRows, int columns = kColumns) {
    winsize size = Size(rows, columns);
    if (openpty(&user_, &terminal_, nullptr, nullptr, &size) != 0) user_ = terminal_ = -1;
  }
  ~PseudoTerminalPair() {
    if (user_ >= 0) close(user_);
    if (terminal_ >= 0) close(terminal_);
  }
  PseudoTerminalPair(const PseudoTerminalPair&) = delete;
  PseudoTerminalPair& operator=(const PseudoTerminalPair&) = delete;

  bool opened() const { return user_ >= 0; }
  int user() const { return user_; }
  int terminal() const { return terminal_; }

  // Gives the terminal another size, as a user resizing the window does (the backend gets
  // SIGWINCH where it handles signals).
  void Resize(int rows, int columns) {
    const winsize size = Size(rows, columns);
    ioctl(user_, TIOCSWINSZ, &size);
  }
  // Sends `bytes` as typed; whether all of them were written.
  bool Send(std::string_view bytes) {
    return write(user_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  // Closes the program side early, so that a reader of the user side sees the end.
  void CloseTerminal() {
    if (terminal_ >= 0) close(terminal_);
    terminal_ = -1;
  }

 private:
  static winsize Size(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    return size;
  }

  int user_ = -1;
  int terminal_ = -1;
};

}  // namespace maskfield::testing
