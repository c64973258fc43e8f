#pragma once
// A time limit on the prompt's answer: the terminal's keys, given up on once the time is over,
// with the seconds left shown on the prompt's message line.

#include <chrono>
#include <string>

#include <maskfield/console/backend.hpp>
#include <maskfield/field/field_colours.hpp>
#include <maskfield/prompt/prompt_form.hpp>
#include <maskfield/prompt/seconds_left.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

namespace maskfield::prompt {

struct TimeLimit {
  std::chrono::milliseconds limit{0};
  bool countdown = false;  // the seconds left shown all along, not only the last ten
  int row = 0;             // the row that shows them (0: none)
  Colours colours = {};
};

class TimeLimitedBackend final : public Backend {
 public:
  // `input_fd` is the terminal's, which `terminal` reads.
  TimeLimitedBackend(TerminalBackend& terminal, int input_fd, const TimeLimit& limit);

  std::string PollKey() override { return terminal_.PollKey(); }
  // Presents `screen` (with the seconds left), then waits for a key until the deadline, where it
  // throws TimeLimitPassed (RunPrompt then submits what stands when the limit submits).
  std::string WaitKey(const ScreenModel& screen) override;
  void DiscardPendingKeys() override { terminal_.DiscardPendingKeys(); }
  void Bell() override { terminal_.Bell(); }
  std::string Today() override { return terminal_.Today(); }
  void WantClicks(bool wanted) override { terminal_.WantClicks(wanted); }
  std::optional<ScreenSize> Size() const override { return terminal_.Size(); }

 private:
  void Present(const ScreenModel& screen, std::chrono::milliseconds left);

  TerminalBackend& terminal_;
  int input_fd_;
  TimeLimit limit_;
  std::chrono::steady_clock::time_point deadline_;
  ScreenModel shown_;
};

}  // namespace maskfield::prompt
