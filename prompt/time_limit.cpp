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
                                       std::chrono::milliseconds limit)
    : terminal_(terminal),
      input_fd_(input_fd),
      deadline_(std::chrono::steady_clock::now() + limit) {}

std::string TimeLimitedBackend::WaitKey(const ScreenModel& screen) {
  auto step_until = std::chrono::steady_clock::time_point::min();
  for (;;) {
    // Drawn again each time: a resize or a return from Ctrl-Z may have cleared it.
    terminal_.Present(screen);
    if (std::string key = terminal_.PollKey(); !key.empty()) return key;
    const auto now = std::chrono::steady_clock::now();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - now);
    if (left.count() <= 0) throw TimeLimitPassed{};
    // Otherwise the wait sleeps in the kernel until input, a signal or the deadline.
    const auto wait = now < step_until ? std::min(left, kSequenceStep) : left;
    pollfd input{input_fd_, POLLIN, 0};
    if (poll(&input, 1, int(std::min<long long>(wait.count() + 1, 1 << 30))) > 0) {
      step_until = std::chrono::steady_clock::now() + kSequenceTime;
    }
  }
}

}  // namespace maskfield::prompt
