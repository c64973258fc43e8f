#pragma once
// The signals that the terminal backend takes over. A handler only writes the signal's number
// into a pipe; the backend reads the pipe where it waits for keys and acts there, outside the
// handler. Crash signals cannot wait: their handler writes a prepared restore string and puts the
// terminal modes back itself, then the signal takes its default action.

#include <termios.h>

#include <array>
#include <csignal>
#include <string>
#include <string_view>

namespace maskfield {

class SignalRelay {
 public:
  // The signals relayed through the pipe.
  static constexpr std::array kRelayed{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
  static constexpr std::array kCrash{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

  // Installs the handlers. A signal the program was started with ignored (nohup, a shell
  // without job control) stays ignored. At most one relay may be installed at a time.
  void Install();
  // Puts the previous handlers back. Safe to call when nothing is installed.
  void Remove();
  bool installed() const { return pipe_[0] >= 0; }
  // The pipe's read end, to wait on beside the terminal; -1 when not installed.
  int read_fd() const { return pipe_[0]; }
  // The signals that arrived since the last call, one byte each, in order.
  std::string Take();
  // What the crash handler writes to `output_fd` and the modes it puts back on `modes_fd`.
  void PrepareCrashRestore(std::string_view restore, int output_fd, int modes_fd,
                           const termios* modes);

  static bool IsTermination(int signal) {
    return signal == SIGINT || signal == SIGTERM || signal == SIGHUP || signal == SIGQUIT;
  }
  // Stops the process as SIGTSTP's default action would; returns once it is continued.
  static void StopLikeDefault();

 private:
  std::array<int, 2> pipe_{-1, -1};  // read end, write end
  std::array<struct sigaction, kRelayed.size()> previous_relayed_{};
  std::array<struct sigaction, kCrash.size()> previous_crash_{};
  std::array<bool, kRelayed.size()> relayed_{};
};

}  // namespace maskfield
