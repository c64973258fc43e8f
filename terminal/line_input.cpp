#include <maskfield/terminal/line_input.hpp>

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>

#include <maskfield/terminal/internal/signal_relay.hpp>

namespace maskfield {

namespace {

// The signals that would end or stop the program while the terminal's modes are ours.
constexpr std::array kCaught = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

volatile sig_atomic_t caught_signal = 0;

void NoteSignal(int signal) {
  caught_signal = signal;
}

// While alive: the caught signals only noted (and blocked outside the wait, so that none comes
// between looking at the note and waiting), those the program was started with ignored left so.
class NotedSignals {
 public:
  NotedSignals() {
    sigemptyset(&blocked_);
    for (std::size_t i = 0; i < kCaught.size(); ++i) {
      struct sigaction noting {};
      noting.sa_handler = NoteSignal;
      sigemptyset(&noting.sa_mask);
      sigaction(kCaught[i], nullptr, &previous_[i]);
      if (previous_[i].sa_handler != SIG_DFL) continue;
      sigaction(kCaught[i], &noting, nullptr);
      taken_[i] = true;
      sigaddset(&blocked_, kCaught[i]);
    }
    sigprocmask(SIG_BLOCK, &blocked_, &mask_);
  }
  ~NotedSignals() {
    for (std::size_t i = 0; i < kCaught.size(); ++i) {
      if (taken_[i]) sigaction(kCaught[i], &previous_[i], nullptr);
    }
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
  }
  NotedSignals(const NotedSignals&) = delete;
  NotedSignals& operator=(const NotedSignals&) = delete;

  // The mask to wait with: the caught signals unblocked.
  const sigset_t& waiting_mask() const { return mask_; }
  // Blocks them again, after a stop has unblocked SIGTSTP.
  void Block() { sigprocmask(SIG_BLOCK, &blocked_, nullptr); }

 private:
  std::array<struct sigaction, kCaught.size()> previous_{};
  std::array<bool, kCaught.size()> taken_{};
  sigset_t blocked_{};
  sigset_t mask_{};
};

// While alive: the terminal on `fd` in canonical mode, echoing or not; its modes before, back.
class LineModes {
 public:
  LineModes(int fd, bool echo) : fd_(fd) {
    if (tcgetattr(fd, &saved_) != 0) return;
    ours_ = saved_;
    ours_.c_lflag |= ICANON | ISIG | IEXTEN;
    ours_.c_iflag |= ICRNL;
    ours_.c_iflag &= ~tcflag_t(INLCR | IGNCR);
    if (echo) {
      ours_.c_lflag |= ECHO | ECHOE | ECHOK;
    } else {
      ours_.c_lflag &= ~tcflag_t(ECHO | ECHOE | ECHOK);
      ours_.c_lflag |= ECHONL;  // Enter still ends the line on the screen
    }
    held_ = true;
    Apply();
  }
  ~LineModes() { GiveBack(); }
  LineModes(const LineModes&) = delete;
  LineModes& operator=(const LineModes&) = delete;

  void Apply() {
    if (held_) tcsetattr(fd_, TCSANOW, &ours_);
  }
  void GiveBack() {
    if (held_) tcsetattr(fd_, TCSANOW, &saved_);
  }

 private:
  int fd_;
  bool held_ = false;
  termios saved_{};
  termios ours_{};
};

// Milliseconds left until `deadline`, rounded up; -1 for none.
long RemainingMilliseconds(std::optional<std::chrono::steady_clock::time_point> deadline) {
  if (!deadline) return -1;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
  return left.count() < 0 ? 0 : left.count() > INT_MAX ? INT_MAX : long(left.count());
}

}  // namespace

LineInput::LineInput(int fd) : fd_(fd), terminal_(isatty(fd) == 1) {}

LineInput::Read LineInput::ReadLine(bool echo,
                                    std::optional<std::chrono::steady_clock::time_point> deadline) {
  std::optional<NotedSignals> signals;
  std::optional<LineModes> modes;
  for (;;) {
    if (const std::size_t end = pending_.find('\n'); end != std::string::npos || ended_) {
      if (end == std::string::npos && pending_.empty()) return {Status::End};
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end == std::string::npos ? pending_.size() : end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return {Status::Line, std::move(line)};
    }
    if (!signals) signals.emplace();
    if (terminal_ && !modes) modes.emplace(fd_, echo);
    const long wait = RemainingMilliseconds(deadline);
    timespec timeout{wait / 1000, (wait % 1000) * 1000000};
    pollfd input{fd_, POLLIN, 0};
    caught_signal = 0;
    const int ready = ppoll(&input, 1, wait < 0 ? nullptr : &timeout,
                            signals ? &signals->waiting_mask() : nullptr);
    if (ready < 0 && errno == EINTR) {
      const int signal = caught_signal;
      if (signal == 0) continue;
      if (signal == SIGTSTP) {
        if (modes) modes->GiveBack();
        SignalRelay::StopLikeDefault();
        signals->Block();
        if (modes) modes->Apply();
        continue;
      }
      return {Status::Signal, "", signal};  // the modes and the handlers go back on the way out
    }
    if (ready == 0) return {Status::TimedOut};
    if (ready < 0) {
      ended_ = true;
      continue;
    }
    char chunk[4096];
    const ssize_t got = read(fd_, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {
      ended_ = true;
    } else {
      pending_.append(chunk, std::size_t(got));
    }
  }
}

}  // namespace maskfield
