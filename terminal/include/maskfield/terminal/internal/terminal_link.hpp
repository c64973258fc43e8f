#pragma once
// The backend's line to its terminal: output sent whole through a descriptor that never
// blocks, waiting for a terminal that lags while the relayed signals are heard; the signals kept
// until the backend serves them; the terminal's size; and its answer to where its cursor is.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <maskfield/console/backend.hpp>
#include <maskfield/console/screen_model.hpp>
#include <maskfield/terminal/internal/key_decoder.hpp>
#include <maskfield/terminal/internal/signal_relay.hpp>

namespace maskfield {

class TerminalLink {
 public:
  using Clock = KeyDecoder::Clock;

  // Keys come from `input_fd`; output goes to a descriptor of the link's own on the terminal of
  // `output_fd` where one can be opened, else to `output_fd` itself.
  void Open(int input_fd, int output_fd);
  // Closes the link's own descriptor; nothing is sent after it.
  void Close();

  int input_fd() const { return input_fd_; }
  // Where the output goes (the descriptor that crash handlers write to as well).
  int output_fd() const { return output_; }
  SignalRelay& signals() { return signals_; }

  // How a send ended: all sent, the terminal closed, the deadline passed, or a signal came that
  // ends the program.
  enum class Sent { kAll, kGone, kTimedOut, kEnding };
  // Sends all of `bytes`. While the terminal takes nothing more it waits (until `deadline`, if
  // given), hearing the signals meanwhile: one that ends the program stops the wait when
  // `heed_ending`. Signals that do not end the program are kept for TakeSignals.
  Sent Send(std::string_view bytes, std::optional<Clock::time_point> deadline = std::nullopt,
            bool heed_ending = true);
  // Sends `bytes`, or throws TerminalSignal for a signal that ends the program meanwhile.
  void SendOrEnd(std::string_view bytes);
  // A write found the terminal closed: nothing more can be shown.
  bool gone() const { return gone_; }

  // The signals that have arrived, those kept while sending first.
  std::string TakeSignals();
  // Keeps `arrived` for the next TakeSignals.
  void Keep(std::string_view arrived) { kept_signals_ += arrived; }
  bool HasKeptSignals() const { return !kept_signals_.empty(); }
  // Throws TerminalSignal for the first of `arrived` that ends the program.
  static void ThrowIfEnding(const std::string& arrived);

  // The terminal's size as last read (kRows x kColumns until it tells).
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  void ReadSize();
  // The terminal's size now, or as last read where it cannot tell.
  ScreenSize SizeNow() const;
  // Whether the terminal's size now differs from the one last read.
  bool SizeChanged() const {
    const ScreenSize now = SizeNow();
    return now.rows != rows_ || now.columns != columns_;
  }

  // Reads what the terminal has sent so far, without waiting, into `decoder`. Throws
  // TerminalSignal{SIGHUP} when the terminal has gone away.
  void ReadAvailable(KeyDecoder& decoder);
  // Where the terminal's cursor is (0-based), asked with `ask` and waited for at most half a
  // second; the keys that arrive meanwhile go to `decoder`, in order.
  std::optional<std::pair<int, int>> AskCursor(std::string_view ask, KeyDecoder& decoder);

 private:
  int input_fd_ = 0;
  int shared_output_ = 1;  // the program's own descriptor on the terminal, for its size
  int output_ = -1;
  bool own_output_ = false;
  bool gone_ = false;
  SignalRelay signals_;
  std::string kept_signals_;  // arrived while Send waited
  int rows_ = kRows;
  int columns_ = kColumns;
};

}  // namespace maskfield
