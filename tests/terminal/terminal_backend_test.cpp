// The terminal backend on a pseudo-terminal of its own: what it sends, and how it serves keys.

#include <maskfield/terminal/terminal_backend.hpp>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include <maskfield/console/keys.hpp>
#include <maskfield/terminal/internal/terminfo.hpp>

#include "support/pseudo_terminal.hpp"
#include "terminal/emulated_terminal.hpp"

namespace maskfield {
namespace {

constexpr int kWaitMs = 5000;

// A pseudo-terminal of 80x25: the backend gets the terminal side, the test plays the user.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    if (!pair_.opened()) ADD_FAILURE() << "openpty";
  }
  int terminal() const { return terminal_; }

  void Send(std::string_view bytes) { ASSERT_TRUE(pair_.Send(bytes)); }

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
  testing::PseudoTerminalPair pair_;
  const int user_ = pair_.user();
  const int terminal_ = pair_.terminal();
};

// The backend takes the terminal's type from TERM, which a test run need not have.
TerminalOptions OnPseudoTerminal(const PseudoTerminal& pty) {
  setenv("TERM", "xterm-256color", 1);
  return {.input_fd = pty.terminal(), .output_fd = pty.terminal(), .handle_signals = false};
}

// A screen with one character in the top-left corner.
ScreenModel ScreenWith(char c) {
  ScreenModel screen;
  screen.Edit(1, 1).code = static_cast<unsigned char>(c);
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

  screen.Edit(5, 10).code = '#';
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

// A check of the caller's that recurses until the stack runs out.
volatile bool g_deeper = true;
int Deeper(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  if (!g_deeper) return 0;
  return Deeper(depth + 1) + frame[0];
}

TEST(TerminalBackendRestoreTest, AStackOverflowGivesTheTerminalBackAndEndsBySigsegv) {
  PseudoTerminal pty;
  setenv("TERM", "xterm-256color", 1);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    TerminalOptions options = OnPseudoTerminal(pty);
    options.handle_signals = true;
    TerminalBackend backend(options);
    backend.Present(ScreenModel{});
    _exit(Deeper(0));
  }
  std::string shown;
  int status = 0;
  for (int ms = 0; ms < kWaitMs * 2 && waitpid(child, &status, WNOHANG) == 0; ms += 10) {
    shown += pty.Shown(10);
  }
  shown += pty.Shown();
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_GT(int(shown.rfind("\x1b[?1049l")), int(shown.rfind("\x1b[?1049h")))
      << "the shell's screen back";
  termios after{};
  tcgetattr(pty.terminal(), &after);
  EXPECT_EQ(after.c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO)) << "the modes back";
}

// A pseudo-terminal whose user side is an emulated xterm: a thread reads all that the backend
// sends, shows it, and answers where its cursor is when asked. With `lag`, it reads slowly, a
// little at a time, as over a slow link.
class EmulatedPseudoTerminal {
 public:
  explicit EmulatedPseudoTerminal(int rows = kRows, int columns = kColumns,
                                  std::chrono::microseconds lag = {})
      : rows_(rows), columns_(columns), lag_(lag) {
    setenv("TERM", "xterm-256color", 1);
    if (!pair_.opened()) ADD_FAILURE() << "openpty";
    Terminfo terminfo(terminal_);
    caps_ = terminfo.ReadCapabilities();
    emulated_.emplace(rows, columns, caps_);
    reader_ = std::thread([this] { Read(); });
  }
  ~EmulatedPseudoTerminal() {
    stop_ = true;
    reader_.join();
  }

  int terminal() const { return terminal_; }
  const TerminalCapabilities& caps() const { return caps_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // Runs `look` on the emulated terminal once nothing has come for a moment.
  template <typename Look>
  auto Settled(Look look) {
    for (int waited = 0; waited < kWaitMs; waited += 10) {
      const auto before = received_.load();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (received_.load() == before) break;
    }
    std::lock_guard lock(mutex_);
    return look(*emulated_);
  }
  // Writes `bytes` to the emulated terminal directly, as the shell's earlier output.
  void Show(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    emulated_->Feed(bytes);
  }
  void Type(std::string_view bytes) { ASSERT_TRUE(pair_.Send(bytes)); }
  void Resize(int rows, int columns) {
    std::lock_guard lock(mutex_);
    pair_.Resize(rows, columns);
    emulated_->Resize(rows, columns);
    rows_ = rows;
    columns_ = columns;
  }
  void StopAnswering() { answering_ = false; }
  void AllowScrolling() {
    std::lock_guard lock(mutex_);
    emulated_->AllowScrolling();
  }
  std::size_t received() const { return received_.load(); }

 private:
  void Read() {
    const std::size_t chunk = lag_.count() > 0 ? 64 : 65536;
    std::vector<char> buffer(chunk);
    while (!stop_) {
      pollfd ready{user_, POLLIN, 0};
      if (poll(&ready, 1, 10) <= 0) continue;
      const ssize_t count = read(user_, buffer.data(), chunk);
      if (count <= 0) continue;
      std::string answers;
      {
        std::lock_guard lock(mutex_);
        emulated_->Feed(std::string_view(buffer.data(), std::size_t(count)));
        answers = emulated_->TakeAnswers();
      }
      received_ += std::size_t(count);
      if (answering_ && !answers.empty()) {
        [[maybe_unused]] ssize_t written = write(user_, answers.data(), answers.size());
      }
      if (lag_.count() > 0) std::this_thread::sleep_for(lag_);
    }
  }

  int rows_, columns_;
  std::chrono::microseconds lag_;
  testing::PseudoTerminalPair pair_{rows_, columns_};
  const int user_ = pair_.user();
  const int terminal_ = pair_.terminal();
  TerminalCapabilities caps_;
  std::mutex mutex_;
  std::optional<testing::EmulatedTerminal> emulated_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> answering_{true};
  std::atomic<std::size_t> received_{0};
  std::thread reader_;
};

std::string Differences(EmulatedPseudoTerminal& pty, const ScreenModel& screen,
                        testing::Region region = {}) {
  return pty.Settled([&](const testing::EmulatedTerminal& shown) {
    std::string all;
    for (const std::string& difference :
         testing::Differences(shown, screen, pty.caps(), pty.rows(), pty.columns(), region)) {
      all += difference + "\n";
    }
    return all;
  });
}

// A screen of random characters in random colours, none alike.
ScreenModel RandomScreen(std::mt19937& random) {
  ScreenModel screen;
  for (int i = 0; i < kRows * kColumns; ++i) {
    const auto code = static_cast<unsigned char>(32 + random() % 95);
    const auto fore = static_cast<int>(random() % 16);
    const auto back = static_cast<int>(random() % 8);
    screen.Set(1 + i / kColumns, 1 + i % kColumns, Cell{code, fore, back});
  }
  screen.cursor = Cursor{int(1 + random() % kRows), int(1 + random() % kColumns), true, 7, 7};
  return screen;
}

// A terminal left non-blocking by another program, read by a reader that lags behind: every
// update still arrives whole, so that what the terminal shows at the end is the last screen, as
// a full repaint of it would show it.
TEST(TerminalBackendOutputTest, ANonBlockingTerminalWithALaggingReaderLosesNothing) {
  EmulatedPseudoTerminal pty(kRows, kColumns, std::chrono::microseconds(200));
  const int flags = fcntl(pty.terminal(), F_GETFL);
  ASSERT_EQ(fcntl(pty.terminal(), F_SETFL, flags | O_NONBLOCK), 0);
  TerminalBackend backend(
      {.input_fd = pty.terminal(), .output_fd = pty.terminal(), .handle_signals = false});
  std::mt19937 random(1);
  ScreenModel screen;
  for (int i = 0; i < 8; ++i) {
    screen = RandomScreen(random);
    backend.Present(screen);
  }
  EXPECT_GT(pty.received(), 0u);
  EXPECT_EQ(Differences(pty, screen), "");
  EXPECT_EQ(fcntl(pty.terminal(), F_GETFL), flags | O_NONBLOCK)
      << "the flags that the terminal's other users share are left alone";
}

// Inline drawing, for a program that a shell script runs: the rows go where the cursor stands,
// the shell's lines stay, and at the end the rows are gone and the cursor is back.
class TerminalBackendRegionTest : public ::testing::Test {
 protected:
  // Three rows of the model, and a fourth that must never show.
  static ScreenModel Prompt() {
    ScreenModel screen;
    const std::string rows[] = {"Phone : (415) 555-0123", "Amount:    49.95", "Enter: done",
                                "row four"};
    for (int row = 0; row < 4; ++row) {
      for (std::size_t i = 0; i < rows[row].size(); ++i) {
        screen.Set(row + 1, 1 + int(i), Cell{static_cast<unsigned char>(rows[row][i]), 15, 1});
      }
    }
    screen.cursor = Cursor{1, 10, true, 7, 7};
    return screen;
  }

  // The shell's earlier lines: "line 1" to "line `count`", the cursor below them.
  static std::string ShellLines(int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) lines += "line " + std::to_string(i) + "\r\n";
    return lines;
  }

  static std::string Row(const testing::EmulatedTerminal& shown, int row) {
    std::string text = shown.RowText(row);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  static TerminalOptions Inline(const EmulatedPseudoTerminal& pty, int rows = 3) {
    return {.input_fd = pty.terminal(),
            .output_fd = pty.terminal(),
            .handle_signals = false,
            .region_rows = rows};
  }
};

TEST_F(TerminalBackendRegionTest, DrawsWhereTheCursorStandsAndLeavesNoTrace) {
  EmulatedPseudoTerminal pty;
  pty.Show(ShellLines(9));
  const ScreenModel prompt = Prompt();
  {
    TerminalBackend backend(Inline(pty));
    backend.Present(prompt);
    EXPECT_EQ(Differences(pty, prompt, {.top = 9, .rows = 3}), "");
    pty.Settled([](const testing::EmulatedTerminal& shown) {
      EXPECT_EQ(Row(shown, 8), "line 9") << "the shell's lines stay";
      EXPECT_EQ(Row(shown, 12), "") << "the model's fourth row is not drawn";
      EXPECT_FALSE(shown.alternate_screen());
      EXPECT_EQ(shown.errors(), std::vector<std::string>{});
      return 0;
    });
    backend.Restore();
  }
  pty.Settled([](const testing::EmulatedTerminal& shown) {
    for (int row = 9; row < 12; ++row) EXPECT_EQ(Row(shown, row), "") << "row " << row + 1;
    EXPECT_EQ(Row(shown, 8), "line 9");
    EXPECT_EQ(shown.cursor_row(), 9);
    EXPECT_EQ(shown.cursor_column(), 0);
    EXPECT_TRUE(shown.cursor_visible());
    EXPECT_EQ(shown.at(9, 0).back, -1) << "cleared in the terminal's own colours";
    return 0;
  });
}

TEST_F(TerminalBackendRegionTest, MakesRoomAtTheBottomAndFollowsTextBeforeTheCursor) {
  struct Case {
    const char* what;
    std::string shell;  // what the shell wrote before
    int top;            // the region's first row then
    int cursor_row, cursor_column;
  };
  const std::vector<Case> cases = {
      {"the cursor on the last row: two lines scroll away", ShellLines(24), 22, 22, 0},
      {"text before the cursor: the region starts below it", ShellLines(4) + "Phone? ", 5, 4, 7},
      {"text before the cursor on the last row", ShellLines(24) + "Phone? ", 22, 21, 7},
  };
  for (const Case& c : cases) {
    EmulatedPseudoTerminal pty;
    pty.AllowScrolling();
    pty.Show(c.shell);
    const ScreenModel prompt = Prompt();
    {
      TerminalBackend backend(Inline(pty));
      backend.Present(prompt);
      EXPECT_EQ(Differences(pty, prompt, {.top = c.top, .rows = 3}), "") << c.what;
    }
    pty.Settled([&](const testing::EmulatedTerminal& shown) {
      EXPECT_EQ(shown.cursor_row(), c.cursor_row) << c.what;
      EXPECT_EQ(shown.cursor_column(), c.cursor_column) << c.what;
      EXPECT_EQ(Row(shown, c.top - 1).substr(0, 5), c.cursor_column > 0 ? "Phone" : "line ")
          << c.what << ": the shell's last line stays";
      for (int row = c.top; row < c.top + 3; ++row) EXPECT_EQ(Row(shown, row), "") << c.what;
      return 0;
    });
  }
}

TEST_F(TerminalBackendRegionTest, ANarrowTerminalShowsWhatFitsWithoutANotice) {
  EmulatedPseudoTerminal pty(25, 40);
  pty.Show(ShellLines(2));
  TerminalBackend backend(Inline(pty));
  ScreenModel prompt = Prompt();
  prompt.Edit(2, 60).code = '#';  // beyond the terminal's width
  backend.Present(prompt);
  EXPECT_EQ(Differences(pty, prompt, {.top = 2, .rows = 3}), "");
  pty.Settled([](const testing::EmulatedTerminal& shown) {
    for (int row = 0; row < 25; ++row) {
      EXPECT_EQ(shown.RowText(row).find("enlarge"), std::string::npos) << "row " << row + 1;
    }
    return 0;
  });
}

TEST_F(TerminalBackendRegionTest, KeysTypedBeforeTheCursorReportAreKept) {
  EmulatedPseudoTerminal pty;
  pty.Type("ab");
  TerminalBackend backend(Inline(pty));
  EXPECT_EQ(backend.WaitKey(Prompt()), "a");
  EXPECT_EQ(backend.WaitKey(Prompt()), "b");
}

TEST_F(TerminalBackendRegionTest, ATerminalThatDoesNotSayWhereItsCursorIsGetsTheRegionAtTheBottom) {
  EmulatedPseudoTerminal pty;
  pty.StopAnswering();
  pty.AllowScrolling();
  pty.Show(ShellLines(3));
  const ScreenModel prompt = Prompt();
  TerminalBackend backend(Inline(pty));
  backend.Present(prompt);
  EXPECT_EQ(Differences(pty, prompt, {.top = 22, .rows = 3}), "");
  pty.Settled([](const testing::EmulatedTerminal& shown) {
    EXPECT_EQ(Row(shown, 0), "") << "the shell's lines moved up, out of the region's way";
    return 0;
  });
}

TEST_F(TerminalBackendRegionTest, AResizeDrawsTheRegionAgainWhereItFits) {
  EmulatedPseudoTerminal pty;
  pty.AllowScrolling();
  pty.Show(ShellLines(9));
  TerminalOptions options = Inline(pty);
  options.handle_signals = true;  // the resize arrives as SIGWINCH
  TerminalBackend backend(options);
  const ScreenModel prompt = Prompt();
  backend.Present(prompt);
  ASSERT_EQ(Differences(pty, prompt, {.top = 9, .rows = 3}), "");

  struct Size {
    int rows, columns, top;
  };
  // Narrower than the rows as drawn (a terminal that keeps what fits): drawn again where they
  // are, clipped, never over the shell's lines. Shorter than the region's foot: the shell's lines
  // scroll up to make room, and the region is drawn over its own rows, never over the shell's.
  for (const Size size : {Size{25, 60, 9}, Size{25, 80, 9}, Size{11, 80, 8}}) {
    pty.Resize(size.rows, size.columns);
    raise(SIGWINCH);
    EXPECT_EQ(backend.PollKey(), "");
    backend.Present(prompt);
    EXPECT_EQ(Differences(pty, prompt, {.top = size.top, .rows = 3}), "")
        << size.columns << "x" << size.rows;
    EXPECT_EQ(backend.columns(), size.columns);
    pty.Settled([&](const testing::EmulatedTerminal& shown) {
      EXPECT_EQ(Row(shown, size.top - 1), "line 9") << size.columns << "x" << size.rows;
      return 0;
    });
  }
}

}  // namespace
}  // namespace maskfield
