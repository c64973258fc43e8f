#pragma once
// The console on the user's terminal: the screen model, of any size, drawn at the terminal's
// top-left in PC colours, each cell's character of any script as the terminal shows it (or its
// first rows drawn inline, where the cursor stands), the terminal's bytes decoded into key texts,
// and the terminal given back as it was found however the program ends.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <maskfield/console/backend.hpp>

namespace maskfield {

// Why the program cannot run on this process's terminal (standard input or output is not a
// terminal, or TERM is unset, unknown or cannot place the cursor), or nothing when it can. Writes
// nothing to the terminal.
std::optional<std::string> TerminalRefusal();
// The same for a terminal that the program opened itself (such as /dev/tty): why the terminal on
// `fd` cannot be used (it is not a terminal, or TERM is unset, unknown or cannot place the
// cursor), or nothing when it can. Writes nothing to the terminal.
std::optional<std::string> TerminalRefusal(int fd);

// Thrown out of WaitKey, PollKey, Present and Bell when a signal asks the program to end (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, and every other signal whose default action ends a program, such as
// SIGALRM, SIGUSR1, SIGPIPE or a real-time one, unless the program handles that one itself) or
// the terminal goes away (SIGHUP). Catch it at the program's entry, restore the terminal and end
// with EndBySignal, so that whoever started the program sees why it ended. A program that has
// not come to one of those calls within a quarter of a second of the signal (busy in work of
// its own) is ended by the signal from its handler, the terminal given back there.
struct TerminalSignal {
  int signal;
};

// Ends the process by `signal` with the signal's default action.
[[noreturn]] void EndBySignal(int signal);

struct TerminalOptions {
  int input_fd = 0;
  int output_fd = 1;
  // Takes over the signals that end, suspend, continue or resize the program, so that each gives
  // the terminal back first; those that cannot wait for the next key (a crash, a trap, a CPU or
  // file size limit) restore it in their handler. At most one backend at a time may.
  bool handle_signals = true;
  // 0: the whole screen, on the terminal's alternate screen where it has one. N (1 to kRows):
  // inline, for a program run from a shell: rows 1 to N of the screen model are drawn from the
  // row where the terminal's cursor stands when the backend starts (the row below it when text
  // stands before the cursor on its row), on the shell's own screen, clipped to the terminal's
  // width, with no notice on a small terminal. The terminal scrolls to make room at the bottom
  // when needed. Restore clears those rows and puts the cursor back where it stood, so that what
  // the shell writes next follows on. The backend asks the terminal where its cursor is; one
  // that does not say within half a second gets the rows at its bottom. After a stop (Ctrl-Z,
  // fg) the rows go where the cursor is then; after a resize they are found again.
  int region_rows = 0;
  // Has the terminal mark pasted text, so that a paste reaches a field as one unit rather than
  // as keys (off: a paste arrives as the keys it holds). Turned off again however the program
  // ends. Clicks are asked for by the program (Console::WantClicks) on a terminal with a mouse.
  bool bracketed_paste = true;
  // The console as large as the terminal (inline: region_rows tall, as wide as the terminal),
  // within the console's limits, following the terminal's resizes: the console takes the new
  // size and WaitKey gives key::Resized, so that the program lays its screen out again. Off: the
  // console keeps the size the program gave it, whatever the terminal's. With it,
  // region_rows may be up to the console's largest height.
  bool follow_size = false;
  // Sends no colour at all, not even the terminal's own colours back (NO_COLOR): the cells'
  // colours are left out, their attributes drawn.
  bool no_colour = false;
};

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal: its alternate screen (not inline), keys without echo, line editing or
  // flow control (Ctrl-C and Ctrl-Z keep their meaning). Output goes through a descriptor of its
  // own on the terminal, never blocking: a terminal that lags is waited for, with nothing lost,
  // and signals are heard meanwhile. Call setlocale(LC_ALL, "") first to have Unicode glyphs in
  // a UTF-8 locale. Throws std::runtime_error when the terminal cannot be used, and
  // std::invalid_argument for region_rows outside 0 to 25 (to kMaximumRows with follow_size).
  explicit TerminalBackend(TerminalOptions options = {});
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Gives the terminal back: modes, the terminal's own cursor shape, the shell's screen (on a
  // terminal without an alternate screen, cleared in its own colours; inline, the rows cleared).
  // A terminal that takes no output is waited for half a second at most. Safe to call more than
  // once; after it the backend draws nothing.
  void Restore();
  // Draws `screen`, sending the terminal only what changed since the last time.
  void Present(const ScreenModel& screen);

  std::string PollKey() override;
  // Presents `screen` once, unless keys are already waiting, then sleeps until a key or a signal.
  std::string WaitKey(const ScreenModel& screen) override;
  void DiscardPendingKeys() override;
  void Bell() override;
  std::string Today() override;
  // Turns the terminal's mouse reports on or off, where its terminfo entry has a mouse; clicks
  // arrive at the screen model's rows and columns, those outside it are dropped.
  void WantClicks(bool wanted) override;
  // With follow_size, the console's size for the terminal's size now; else nothing.
  std::optional<ScreenSize> Size() const override;

  // A last resort for a program that its own work may keep from the keys for good (a check of
  // the caller's that never returns): should the terminal still be taken a quarter of a second
  // after `deadline`, it is given back from a signal handler, `error` is written on standard
  // error and `output` on standard output, and the process exits with `exit_code`. Called
  // again, the deadline moves. Only with handle_signals. (A signal that ends the program has
  // the same last resort of its own: within a quarter of a second the program ends by it.)
  void EndAt(std::chrono::steady_clock::time_point deadline, int exit_code, std::string_view error,
             std::string_view output = {});

  // The terminal's size now, in columns and rows (80 and 25 when the terminal cannot tell).
  int columns() const;
  int rows() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace maskfield
