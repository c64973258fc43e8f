// The entry of a terminal program: each way the body can end gives one exit code, and the
// terminal is given back before the entry returns or says anything.

#include <maskfield/terminal/run_on_terminal.hpp>

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include <maskfield/console/errors.hpp>
#include "support/pseudo_terminal.hpp"

namespace maskfield {
namespace {

// A pseudo-terminal whose user reads all that the program sends and, once `prompt` has been
// shown, presses `key`.
class User {
 public:
  // With no key given, `Read` starts out as if it had already pressed one, so it only drains what
  // the program sends.
  explicit User(std::string prompt = "", std::string key = "")
      : prompt_(std::move(prompt)), key_(std::move(key)) {
    setenv("TERM", "xterm-256color", 1);
    if (!pair_.opened()) ADD_FAILURE() << "openpty";
    reader_ = std::thread([this] { Read(); });
  }
  // The flag goes up before the join, or the join would never return while the terminal stays
  // open. `pair_` is destroyed only after this body, so the reader never polls a closed
  // descriptor.
  ~User() {
    done_ = true;
    reader_.join();
  }

  RunOptions Options() const {
    return {
        .program = "test",
        .terminal = {
            .input_fd = pair_.terminal(), .output_fd = pair_.terminal(), .handle_signals = false}};
  }
  // The terminal's modes as the program sees them now.
  tcflag_t LocalModes() const {
    termios modes{};
    tcgetattr(pair_.terminal(), &modes);
    return modes.c_lflag;
  }

 private:
  // Output piles up in `shown` because a prompt may arrive split over two reads, such as "Hit any"
  // and then " key". The key counts as pressed only if `Send` succeeds; otherwise the next output
  // tries again.
  void Read() {
    std::string shown;
    bool pressed = key_.empty();
    pollfd ready{pair_.user(), POLLIN, 0};
    while (!done_) {
      // The 10 ms limit bounds how long a silent terminal can keep the thread from seeing `done_`.
      if (poll(&ready, 1, 10) <= 0) continue;
      char buffer[4096];
      const ssize_t count = read(pair_.user(), buffer, sizeof buffer);
      if (count <= 0) return;
      shown.append(buffer, std::size_t(count));
      if (!pressed && shown.find(prompt_) != std::string::npos) pressed = pair_.Send(key_);
    }
  }

  testing::PseudoTerminalPair pair_;
  const std::string prompt_, key_;
  std::atomic<bool> done_ = false;
  // Assigned at the end of the constructor's body, when the members that `Read` uses are ready.
  std::thread reader_;
};

TEST(RunOnTerminal, TheBodysExitCodeOnceTheTerminalIsBack) {
  User user;
  const tcflag_t before = user.LocalModes();
  // Starts as the untouched modes, so a body that never ran cannot pass for one that saw ICANON
  // and ECHO off.
  tcflag_t during = before;
  const int exit_code = RunOnTerminal(user.Options(), [&](Console& console, TerminalBackend&) {
    console.WriteText("hello");
    during = user.LocalModes();
    return 7;
  });
  EXPECT_EQ(exit_code, 7);
  EXPECT_EQ(during & (ICANON | ECHO), 0u) << "the body ran on the terminal taken over";
  EXPECT_EQ(user.LocalModes(), before);
}

// Every way out but a signal, each with its code and what it says on standard error.
TEST(RunOnTerminal, EachEndGivesItsCodeAndOneLine) {
  struct Case {
    const char* what;
    // Decides how the same `PlaceCursor(26, 1)`, one row below a 25-row screen, ends: 255 and the
    // plain message when true, 9 and "internal error" when false.
    bool fatal_error_on_screen;
    TerminalBody body;
    int exit_code;
    std::string said;
  };
  const Case cases[] = {
      {"the end of the program", true,
       [](Console& console, TerminalBackend&) -> int { console.EndProgram(); }, 0, ""},
      {"an exit code of its own", true,
       [](Console&, TerminalBackend&) -> int { throw ProgramEnd{3}; }, 3, ""},
      {"a fatal error, on the screen", true,
       [](Console& console, TerminalBackend&) -> int {
         console.PlaceCursor(26, 1);
         return 0;
       },
       255, "test: Illegal function call in PlaceCursor\n"},
      {"a fatal error, as any other error", false,
       [](Console& console, TerminalBackend&) -> int {
         console.PlaceCursor(26, 1);
         return 0;
       },
       9, "test: internal error: Illegal function call in PlaceCursor\n"},
      {"an error, its control characters made visible", true,
       [](Console&, TerminalBackend&) -> int { throw std::runtime_error("bad\x1b[2J"); }, 9,
       "test: internal error: bad\\x1b[2J\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh terminal for each case. If "Hit any key" appears, the reader thread types "x", so an
    // end that waits for a key does not hang the test.
    User user("Hit any key", "x");
    const tcflag_t before = user.LocalModes();
    RunOptions options = user.Options();
    options.fatal_error_on_screen = c.fatal_error_on_screen;
    options.internal_error_exit_code = 9;
    ::testing::internal::CaptureStderr();
    // The call sits between starting and collecting the capture; GoogleTest allows one stderr
    // capture at a time, so each must be collected before the next begins.
    const int exit_code = RunOnTerminal(options, c.body);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(exit_code, c.exit_code);
    EXPECT_EQ(user.LocalModes(), before);
  }
}

TEST(RunOnTerminal, RefusesWithOneLineAndRunsNothing) {
  // Both ends of a pipe are open descriptors but not terminals, which is what the first refusal
  // needs.
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  // Shared by both refusals through `body`, so the single check at the end covers the two runs.
  bool ran = false;
  const auto body = [&](Console&, TerminalBackend&) {
    ran = true;
    return 0;
  };
  ::testing::internal::CaptureStderr();
  const int exit_code = RunOnTerminal(
      {.program = "test", .terminal = {.input_fd = pipe_fds[0], .output_fd = pipe_fds[1]}}, body);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "test: there is no terminal to talk to; run it in an interactive terminal\n");
  EXPECT_EQ(exit_code, kTerminalRefusedExitCode);
  close(pipe_fds[0]);
  close(pipe_fds[1]);

  // A terminal that the program refuses once it sees it is given back before the line.
  User user;
  const tcflag_t before = user.LocalModes();
  RunOptions options = user.Options();
  // Equal to `before` until the refusal is asked, so the later inequality also fails if it never
  // was.
  tcflag_t seen = before;
  options.refusal = [&](const TerminalBackend& terminal) -> std::optional<std::string> {
    seen = user.LocalModes();
    return "too small: " + std::to_string(terminal.columns()) + " columns";
  };
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunOnTerminal(options, body), kTerminalRefusedExitCode);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "test: too small: 80 columns\n");
  EXPECT_NE(seen, before) << "asked with the terminal taken over";
  EXPECT_EQ(user.LocalModes(), before);
  EXPECT_FALSE(ran);
}

TEST(RunOnTerminalDeathTest, ASignalEndsTheProgramByThatSignal) {
  // This style runs the child as a new process from the start of the test, rather than continuing
  // from a fork of a process that may have threads. `User`, which starts one, is made inside the
  // statement and so lives in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        User user;
        RunOptions options = user.Options();
        options.terminal.handle_signals = true;
        RunOnTerminal(options, [](Console& console, TerminalBackend&) {
          // This user has no key to press, so typing cannot end the wait below. If `RunOnTerminal`
          // returned instead, the death test would fail, since the child must die by SIGTERM
          // itself and not by an exit code.
          raise(SIGTERM);
          console.WaitForKey();
          return 0;
        });
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace maskfield
