#pragma once
// Lines read one at a time from a terminal in its own line editing (canonical mode: the user
// edits the line with the terminal's Backspace, Ctrl-U and Ctrl-W, and the program sees it once
// Enter is pressed), or from a pipe or a file. For a program that asks plain questions, with no
// cursor moves and no drawing, such as one a screen reader reads aloud.

#include <chrono>
#include <optional>
#include <string>

namespace maskfield {

class LineInput {
 public:
  // Reads `fd`, which stays open and the caller's.
  explicit LineInput(int fd);
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

  enum class Status {
    Line,      // `text` holds the line, without its newline (and without a carriage return)
    End,       // the input ended (Ctrl-D at the start of a line on a terminal) or failed
    TimedOut,  // the deadline passed before a whole line came
    Signal,    // a signal that ends the program came (Ctrl-C): `signal`; end by it (EndBySignal)
  };
  struct Read {
    Status status = Status::End;
    std::string text = "";
    int signal = 0;
  };

  // The next line. On a terminal the modes are set to canonical input, with or without echo
  // (without: the newline alone is echoed, for a secret), while the line is awaited, and put back
  // as they were once it has come, before the program stops (Ctrl-Z; they are set again when it
  // continues) and when a signal that ends the program comes (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT),
  // which is then returned for the caller to end by, once it has said what it must. Other input
  // is read as it comes, the last line also without a newline.
  Read ReadLine(bool echo = true,
                std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

  // Whether `fd` is a terminal.
  bool terminal() const { return terminal_; }

 private:
  int fd_;
  bool terminal_;
  bool ended_ = false;
  std::string pending_;  // read but not yet returned
};

}  // namespace maskfield
