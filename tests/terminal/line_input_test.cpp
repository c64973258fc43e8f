// Lines from a pipe as they come, and from a pseudo-terminal in canonical mode: echo off for a
// secret while the line is awaited, the modes as they were once it has come, a deadline kept.

#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <maskfield/terminal/line_input.hpp>

#include "support/pseudo_terminal.hpp"

namespace maskfield {
namespace {

using Status = LineInput::Status;
using namespace std::chrono_literals;

TEST(LineInput, APipesLinesOneAtATimeTheLastWithoutANewline) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string_view text = "one\r\n\ntwo \xe6\x9d\x8e\nlast";
  ASSERT_EQ(write(ends[1], text.data(), text.size()), ssize_t(text.size()));
  close(ends[1]);
  LineInput input(ends[0]);
  EXPECT_FALSE(input.terminal());
  for (const std::string_view expected : {"one", "", "two \xe6\x9d\x8e", "last"}) {
    const LineInput::Read read = input.ReadLine();
    EXPECT_EQ(read.status, Status::Line);
    EXPECT_EQ(read.text, expected);
  }
  EXPECT_EQ(input.ReadLine().status, Status::End);
  EXPECT_EQ(input.ReadLine().status, Status::End);
  close(ends[0]);
}

TEST(LineInput, ADeadlinePassedBeforeAWholeLineCame) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "par", 3), 3);
  LineInput input(ends[0]);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(input.ReadLine(true, start + 50ms).status, Status::TimedOut);
  // What came before the deadline is kept for the line.
  ASSERT_EQ(write(ends[1], "tial\n", 5), 5);
  EXPECT_EQ(input.ReadLine(true, std::chrono::steady_clock::now() + 5s).text, "partial");
  close(ends[0]);
  close(ends[1]);
}

TEST(LineInput, ATerminalReadsInCanonicalModeWithoutEchoForASecretAndGetsItsModesBack) {
  testing::PseudoTerminalPair pair;
  ASSERT_TRUE(pair.opened());
  // The terminal as a full-screen program might have left it: no canonical input, no echo.
  termios raw{};
  ASSERT_EQ(tcgetattr(pair.terminal(), &raw), 0);
  raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
  ASSERT_EQ(tcsetattr(pair.terminal(), TCSANOW, &raw), 0);

  LineInput input(pair.terminal());
  EXPECT_TRUE(input.terminal());
  termios during{};
  std::thread user([&] {
    // Typed once the reader has set its modes; the kernel edits the line (a DEL erases).
    std::this_thread::sleep_for(100ms);
    tcgetattr(pair.terminal(), &during);
    pair.Send("secrex\x7ft\r");
  });
  const LineInput::Read read = input.ReadLine(false, std::chrono::steady_clock::now() + 5s);
  user.join();
  EXPECT_EQ(read.status, Status::Line);
  EXPECT_EQ(read.text, "secret");
  EXPECT_TRUE(during.c_lflag & ICANON);
  EXPECT_FALSE(during.c_lflag & ECHO);
  termios after{};
  ASSERT_EQ(tcgetattr(pair.terminal(), &after), 0);
  EXPECT_EQ(after.c_lflag, raw.c_lflag);
  EXPECT_EQ(after.c_iflag, raw.c_iflag);
}

TEST(LineInput, ASignalThatEndsTheProgramIsReturnedWithTheModesBack) {
  testing::PseudoTerminalPair pair;
  ASSERT_TRUE(pair.opened());
  termios before{};
  ASSERT_EQ(tcgetattr(pair.terminal(), &before), 0);
  LineInput input(pair.terminal());
  const pthread_t reader = pthread_self();
  std::thread user([&] {
    std::this_thread::sleep_for(100ms);
    pthread_kill(reader, SIGTERM);
  });
  const LineInput::Read read = input.ReadLine(false, std::chrono::steady_clock::now() + 5s);
  user.join();
  EXPECT_EQ(read.status, Status::Signal);
  EXPECT_EQ(read.signal, SIGTERM);
  termios after{};
  ASSERT_EQ(tcgetattr(pair.terminal(), &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  // The program's own handling of the signal is back: the default.
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace maskfield
