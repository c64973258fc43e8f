#pragma once
// A time limit on the prompt's answer: the terminal's keys, given up on once the time is over.

#include <chrono>
#include <string>

#include <maskfield/console/backend.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

namespace maskfield::prompt {

// Thrown out of WaitKey once the time limit has passed.
struct TimeLimitPassed {};

class TimeLimitedBackend final : public Backend {
 public:
  // `input_fd` is the terminal's, which `terminal` reads.
  TimeLimitedBackend(TerminalBackend& terminal, int input_fd, std::chrono::milliseconds limit);

  std::string PollKey() override { return terminal_.PollKey(); }
  // Presents `screen`, then waits for a key until the deadline.
  std::string WaitKey(const ScreenModel& screen) override;
  void DiscardPendingKeys() override { terminal_.DiscardPendingKeys(); }
  void Bell() override { terminal_.Bell(); }
  std::string Today() override { return terminal_.Today(); }
  void WantClicks(bool wanted) override { terminal_.WantClicks(wanted); }
  std::optional<ScreenSize> Size() const override { return terminal_.Size(); }

 private:
  TerminalBackend& terminal_;
  int input_fd_;
  std::chrono::steady_clock::time_point deadline_;
};

}  // namespace maskfield::prompt
