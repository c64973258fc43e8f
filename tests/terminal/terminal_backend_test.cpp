// The terminal backend on a pseudo-terminal of its own: what it sends, and how it serves keys.

#include <maskfield/terminal/terminal_backend.hpp>

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <thread>

#include <maskfield/console/keys.hpp>

namespace maskfield {
namespace {

constexpr int kWaitMs = 5000;

// A pseudo-terminal of 80x25: the backend gets the terminal side, the test plays the user.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    if (openpty(&user_, &terminal_, nullptr, nullptr, &size) != 0) ADD_FAILURE() << "openpty";
  }
  ~PseudoTerminal() {
    close(user_);
    close(terminal_);
  }
  int terminal() const { return terminal_; }

  void Send(std::string_view bytes) {
    ASSERT_EQ(write(user_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }

  // Types `bytes` and waits until all of them are there to be read.
  void Type(std::string_view bytes) {
    int waiting = 0;
    ioctl(terminal_, FIONREAD, &waiting);
    Send(bytes);
    const int expected = waiting + int(bytes.size());
    for (int ms = 0; ms < kWaitMs && waiting < expected; ++ms) {
      poll(nullptr, 0, 1);
      ioctl(terminal_, FIONREAD, &waiting);
    }
    ASSERT_EQ(waiting, expected) << "the typed bytes never arrived";
  }

  // What the backend has sent: all of it, once nothing more comes for a moment.
  std::string Shown(int first_wait_ms = 50) {
    std::string shown;
    pollfd ready{user_, POLLIN, 0};
    for (int wait = first_wait_ms; poll(&ready, 1, wait) > 0; wait = 50) {
      char buffer[4096];
      const ssize_t count = read(user_, buffer, sizeof buffer);
      if (count <= 0) break;
      shown.append(buffer, std::size_t(count));
    }
    return shown;
  }

 private:
  int user_ = -1;
  int terminal_ = -1;
};

// The backend takes the terminal's type from TERM, which a test run need not have.
TerminalOptions OnPseudoTerminal(const PseudoTerminal& pty) {
  setenv("TERM", "xterm-256color", 1);
  return {.input_fd = pty.terminal(), .output_fd = pty.terminal(), .handle_signals = false};
}

// A screen with one character in the top-left corner.
ScreenModel ScreenWith(char c) {
  ScreenModel screen;
  screen.at(1, 1).code = static_cast<unsigned char>(c);
  return screen;
}

class TerminalBackendTest : public ::testing::Test {
 protected:
  PseudoTerminal pty_;
  TerminalBackend backend_{OnPseudoTerminal(pty_)};
};

TEST_F(TerminalBackendTest, SendsOnlyWhatChanged) {
  ScreenModel screen;
  backend_.Present(screen);
  EXPECT_FALSE(pty_.Shown().empty());

  backend_.Present(screen);
  EXPECT_EQ(pty_.Shown(), "") << "an unchanged screen sends nothing";

  screen.at(5, 10).code = '#';
  backend_.Present(screen);
  const std::string change = pty_.Shown();
  EXPECT_NE(change.find('#'), std::string::npos);
  EXPECT_LT(change.size(), 40u) << "one cell, not a redraw";
}

TEST_F(TerminalBackendTest, KeysAlreadyWaitingAreServedWithoutDrawing) {
  backend_.Present(ScreenModel{});
  pty_.Shown();

  pty_.Type("abc");
  EXPECT_EQ(backend_.WaitKey(ScreenWith('$')), "a");
  EXPECT_EQ(backend_.WaitKey(ScreenWith('%')), "b");
  EXPECT_EQ(backend_.WaitKey(ScreenWith('&')), "c");
  EXPECT_EQ(pty_.Shown(), "") << "a burst of keys is one update, after the last key";

  // With no key waiting, the wait draws the screen first, then sleeps until the key comes.
  std::string drawn_while_waiting;
  std::thread user([&] {
    drawn_while_waiting = pty_.Shown(kWaitMs);
    pty_.Send("d");
  });
  EXPECT_EQ(backend_.WaitKey(ScreenWith('@')), "d");
  user.join();
  EXPECT_NE(drawn_while_waiting.find('@'), std::string::npos);
  for (char skipped : {'$', '%', '&'})
    EXPECT_EQ(drawn_while_waiting.find(skipped), std::string::npos);
}

TEST_F(TerminalBackendTest, DecodesKeysFromTheTerminal) {
  pty_.Type("\x1b[A\r\x7f");
  EXPECT_EQ(backend_.WaitKey(ScreenModel{}), key::Up);
  EXPECT_EQ(backend_.WaitKey(ScreenModel{}), key::Enter);
  EXPECT_EQ(backend_.WaitKey(ScreenModel{}), key::Backspace);
  // A lone Esc is the Esc key once the decoder's short delay has run out.
  pty_.Type("\x1b");
  EXPECT_EQ(backend_.WaitKey(ScreenModel{}), key::Esc);
}

TEST_F(TerminalBackendTest, RingsTheTerminalsBellAtOnce) {
  backend_.Present(ScreenModel{});
  pty_.Shown();
  backend_.Bell();
  EXPECT_EQ(pty_.Shown(), "\a");
}

TEST_F(TerminalBackendTest, PollNeverWaitsAndDiscardDropsTypedAheadKeys) {
  EXPECT_EQ(backend_.PollKey(), "");
  pty_.Type("x");
  EXPECT_EQ(backend_.PollKey(), "x");
  pty_.Type("yz");
  backend_.DiscardPendingKeys();
  EXPECT_EQ(backend_.PollKey(), "");
}

TEST(TerminalBackendRestoreTest, GivesTheTerminalModesBackOnceAndForAll) {
  PseudoTerminal pty;
  termios before{};
  ASSERT_EQ(tcgetattr(pty.terminal(), &before), 0);
  TerminalBackend backend(OnPseudoTerminal(pty));
  termios during{};
  tcgetattr(pty.terminal(), &during);
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(during.c_iflag & IXON, 0u);
  EXPECT_NE(during.c_lflag & ISIG, 0u) << "Ctrl-C and Ctrl-Z still signal";

  backend.Restore();
  backend.Restore();
  termios after{};
  tcgetattr(pty.terminal(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(backend.PollKey(), "");
}

}  // namespace
}  // namespace maskfield
