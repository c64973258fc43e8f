#pragma once
// The signals that the terminal backend takes over: every signal whose default action would end
// the program with the terminal still taken over, and those that suspend, continue or resize it.
//
// Most are relayed: a handler only writes the signal's number into a pipe; the backend reads the
// pipe where it waits for keys (and where it waits for the terminal to take output) and acts
// there, outside the handler. The signals that cannot wait (a crash, a trap, a resource limit
// reached) have a handler that writes a prepared restore string and puts the terminal modes back
// itself, on a signal stack of their own (a stack overflow is one of them); then the signal takes
// its default action.

#include <signal.h>
#include <termios.h>
#include <time.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace maskfield {

class SignalRelay {
 public:
  // How the relay takes a signal over.
  enum class Kind {
    None,              // left alone: it does not end the program, or nobody can catch it
    Relayed,           // relayed through the pipe, whatever handler the program had for it
    RelayedIfDefault,  // relayed, unless the program handles it itself
    AtOnce,            // the terminal restored in the handler, then the default action
    AtOnceIfDefault,   // the same, unless the program handles it itself
  };
  static Kind KindOf(int signal);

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
  // What the handlers of the signals that cannot wait write to `output_fd`, and the modes they
  // put back on `modes_fd`. May be called again whenever the restore string changes.
  void PrepareCrashRestore(std::string_view restore, int output_fd, int modes_fd,
                           const termios* modes);

  // The program acts on a signal that ends it: the last resort stands down. A signal that ends
  // the program and that it has not acted on within a quarter of a second (a check that never
  // returns, say) has its handler give the terminal back as a crash does, then end the program
  // by that signal.
  static void EndingTaken();
  // The same last resort for a deadline of the program's own: should the relay still be
  // installed a quarter of a second after `deadline`, the terminal is given back from a handler,
  // `error` written on standard error and `output` on standard output, and the process exits
  // with `exit_code`. Called again, the deadline moves.
  static void EndAt(std::chrono::steady_clock::time_point deadline, int exit_code,
                    std::string_view error, std::string_view output);

  // Whether `signal`, relayed, asks the program to end (every relayed signal but those that
  // suspend, continue or resize it).
  static bool IsTermination(int signal);
  // Stops the process as SIGTSTP's default action would; returns once it is continued.
  static void StopLikeDefault();

 private:
  // A timer of the last resort, telling its handler `value`.
  static bool CreateTimer(int signal, int value, timer_t* timer);

  static constexpr int kSignals = 65;  // signal numbers 1 to 64
  std::array<int, 2> pipe_{-1, -1};    // read end, write end
  std::array<struct sigaction, kSignals> previous_{};
  std::array<bool, kSignals> taken_{};
  static constexpr std::size_t kCrashStackSize = 64 * 1024;
  std::unique_ptr<char[]> crash_stack_;  // the crash handlers' stack, when it is ours
};

}  // namespace maskfield
