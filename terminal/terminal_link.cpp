/*
 * Carries bytes between the program and its terminal while signals may arrive at any moment.
 * Output waits when the terminal accepts nothing, and signals that turn up during that wait are
 * kept in one string, which TakeSignals later hands over ahead of newer ones. Input goes to the
 * KeyDecoder, and a vanished terminal is reported as SIGHUP. Open must come before any sending or
 * reading; after Close, or a failed write, Send reports kGone until the next Open.
 */
#include <maskfield/terminal/internal/terminal_link.hpp>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <maskfield/terminal/internal/tty.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

namespace maskfield {

namespace {

// How long the terminal is given to say where its cursor is.
constexpr std::chrono::milliseconds kCursorReportWait{500};

}  // namespace

void TerminalLink::Open(int input_fd, int output_fd) {
  input_fd_ = input_fd;
  shared_output_ = output_fd;
  gone_ = false;
  output_ = OpenOwnOutput(output_fd);
  // Decides two things later: whether Close may close the descriptor, and how much Send writes at
  // once. The caller's descriptor is never closed here.
  own_output_ = output_ >= 0;
  if (!own_output_) output_ = output_fd;
}

void TerminalLink::Close() {
  if (own_output_) close(output_);
  own_output_ = false;
  output_ = -1;
  gone_ = true;
}

TerminalLink::Sent TerminalLink::Send(std::string_view bytes,
                                      std::optional<Clock::time_point> deadline, bool heed_ending) {
  if (gone_) return Sent::kGone;
  while (!bytes.empty()) {
    // On the shared descriptor, 1000 bytes go out as 256, 256, 256 and 232 when each write is
    // taken whole.
    const ssize_t written =
        write(output_, bytes.data(),
              own_output_ ? bytes.size() : std::min<std::size_t>(bytes.size(), 256));
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      gone_ = true;  // nothing more can be shown
      return Sent::kGone;
    }
    // The terminal takes nothing now (a reader that lags): wait until it takes more.
    int timeout = -1;
    if (deadline) {
      // Rounded up, so 0.3 ms left waits 1 ms rather than counting as timed out.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
      if (left.count() <= 0) return Sent::kTimedOut;
      timeout = static_cast<int>(left.count());
    }
    pollfd fds[2] = {{output_, POLLOUT, 0}, {signals_.read_fd(), POLLIN, 0}};
    poll(fds, signals_.installed() ? 2 : 1, timeout);
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
      gone_ = true;
      return Sent::kGone;
    }
    if (signals_.installed() && (fds[1].revents & POLLIN)) {
      // Taken signals leave the relay, so they must be kept here or they would be lost. Without
      // heed_ending the sending simply goes on.
      kept_signals_ += signals_.Take();
      if (heed_ending) {
        for (char signal : kept_signals_) {
          if (SignalRelay::IsTermination(static_cast<unsigned char>(signal))) return Sent::kEnding;
        }
      }
    }
  }
  return Sent::kAll;
}

void TerminalLink::SendOrEnd(std::string_view bytes) {
  // The signal stays in kept_signals_ even when this throws. A gone terminal or a timeout passes
  // silently.
  if (Send(bytes) == Sent::kEnding) ThrowIfEnding(kept_signals_);
}

void TerminalLink::ThrowIfEnding(const std::string& arrived) {
  for (char signal : arrived) {
    if (SignalRelay::IsTermination(static_cast<unsigned char>(signal))) {
      SignalRelay::EndingTaken();
      throw TerminalSignal{static_cast<unsigned char>(signal)};
    }
  }
}

std::string TerminalLink::TakeSignals() {
  std::string arrived = std::move(kept_signals_);
  // A moved-from string has no guaranteed content, so it is emptied explicitly.
  kept_signals_.clear();
  return arrived + signals_.Take();
}

void TerminalLink::ReadSize() {
  const ScreenSize now = SizeNow();
  rows_ = now.rows;
  columns_ = now.columns;
}

ScreenSize TerminalLink::SizeNow() const {
  winsize size{};
  // Asks the shared descriptor, which Close leaves set. A failed call or a zero dimension falls
  // back to the size last read.
  if (ioctl(shared_output_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    return {size.ws_row, size.ws_col};
  }
  return {rows_, columns_};
}

void TerminalLink::ReadAvailable(KeyDecoder& decoder) {
  pollfd input{input_fd_, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return;
  // POLLIN is looked at first, so input left before a hangup is still read.
  if ((input.revents & POLLIN) == 0) {
    if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) throw TerminalSignal{SIGHUP};
    return;
  }
  char buffer[4096];
  const ssize_t count = read(input_fd_, buffer, sizeof buffer);
  if (count > 0) {
    decoder.Feed(std::string_view(buffer, static_cast<std::size_t>(count)), Clock::now());
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    throw TerminalSignal{SIGHUP};  // the terminal went away
  }
}

std::optional<std::pair<int, int>> TerminalLink::AskCursor(std::string_view ask,
                                                           KeyDecoder& decoder) {
  if (Send(ask, Clock::now() + kCursorReportWait, false) != Sent::kAll) return std::nullopt;
  // The answer gets a fresh 500 ms, apart from the time spent sending.
  const auto deadline = Clock::now() + kCursorReportWait;
  std::string arrived;
  std::optional<std::pair<int, int>> position;
  for (;;) {
    // Searches everything gathered so far, so a report split across reads is still found.
    if (const auto report = FindCursorReport(arrived)) {
      // Reports count from 1, so row 5, column 1 becomes {4, 0}.
      position = std::pair{report->row - 1, report->column - 1};
      arrived.erase(report->begin, report->end - report->begin);
      break;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd input{input_fd_, POLLIN, 0};
    // A timeout or an interrupted poll goes round again, where the time left decides.
    if (poll(&input, 1, static_cast<int>(left.count())) <= 0) continue;
    if ((input.revents & POLLIN) == 0) break;
    char buffer[256];
    const ssize_t count = read(input_fd_, buffer, sizeof buffer);
    if (count > 0) {
      arrived.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      break;
    }
  }
  // Keys typed meanwhile are kept, in order.
  if (!arrived.empty()) decoder.Feed(arrived, Clock::now());
  return position;
}

}  // namespace maskfield
