#include "time_limit.hpp"

#include <poll.h>

#include <algorithm>

namespace maskfield::prompt {

namespace {

// Bytes that are not a key yet (an Esc that may begin a sequence) are looked at again every
// step, for as long as a sequence may take to arrive.
constexpr std::chrono::milliseconds kSequenceStep{10};
constexpr std::chrono::milliseconds kSequenceTime{1100};

}  // namespace

TimeLimitedBackend::TimeLimitedBackend(TerminalBackend& terminal, int input_fd,
                                       const TimeLimit& limit)
    : terminal_(terminal),
      input_fd_(input_fd),
      limit_(limit),
      deadline_(std::chrono::steady_clock::now() + limit.limit) {}

void TimeLimitedBackend::Present(const ScreenModel& screen, std::chrono::milliseconds left) {
  const auto text = SecondsLeftText(left, limit_.countdown);
  if (!text || limit_.row == 0) {
    terminal_.Present(screen);
    return;
  }
  shown_ = screen;
  ShowAtRowEnd(shown_, limit_.row, " " + *text, limit_.colours);
  terminal_.Present(shown_);
}

std::string TimeLimitedBackend::WaitKey(const ScreenModel& screen) {
  using std::chrono::milliseconds;
  auto step_until = std::chrono::steady_clock::time_point::min();
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    const auto left = std::chrono::duration_cast<milliseconds>(deadline_ - now);
    // Drawn again each time: a resize or a return from Ctrl-Z may have cleared it, and the
    // seconds left change.
    Present(screen, left);
    if (std::string key = terminal_.PollKey(); !key.empty()) return key;
    if (left.count() <= 0) throw TimeLimitPassed{};
    // Otherwise the wait sleeps in the kernel until input, a signal, the deadline or the next
    // second of the count.
    auto wait = now < step_until ? std::min(left, kSequenceStep) : left;
    if (limit_.row != 0) {
      wait = std::min(wait, milliseconds(left.count() % 1000 == 0 ? 1000 : left.count() % 1000));
    }
    pollfd input{input_fd_, POLLIN, 0};
    if (poll(&input, 1, int(std::min<long long>(wait.count() + 1, 1 << 30))) > 0) {
      step_until = std::chrono::steady_clock::now() + kSequenceTime;
    }
  }
}

}  // namespace maskfield::prompt
