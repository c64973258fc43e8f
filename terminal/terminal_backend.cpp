#include <maskfield/terminal/terminal_backend.hpp>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>

#include <maskfield/console/keys.hpp>
#include <maskfield/terminal/internal/key_decoder.hpp>
#include <maskfield/terminal/internal/signal_relay.hpp>
#include <maskfield/terminal/internal/terminal_renderer.hpp>
#include <maskfield/terminal/internal/terminal_style.hpp>
#include <maskfield/terminal/internal/terminfo.hpp>
#include <maskfield/terminal/internal/tty.hpp>

namespace maskfield {

namespace {

using Clock = KeyDecoder::Clock;

// How long giving the terminal back waits for a terminal that takes no output: the program
// ends (or stops) in good time all the same. For the first part of it, the output before is
// waited for; then it is dropped to make room.
constexpr std::chrono::milliseconds kGiveBackWait{500};
constexpr std::chrono::milliseconds kGiveBackWaitBeforeDropping{250};
// Ends an escape sequence that dropped output may have cut off on the terminal.
constexpr std::string_view kCancelSequence = "\x18";
// How long the backend waits for the terminal to say where its cursor is.
constexpr std::chrono::milliseconds kCursorReportWait{500};
// The xterm modes for pasted text and for mouse reports in the SGR form: presses and releases.
constexpr std::string_view kPasteOn = "\x1b[?2004h", kPasteOff = "\x1b[?2004l";
constexpr std::string_view kClicksOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kClicksOff = "\x1b[?1006l\x1b[?1000l";
// How long a program continued in the background sleeps between looks at the terminal when it
// cannot be stopped until it is in the foreground.
constexpr int kForegroundPollMs = 100;

}  // namespace

struct TerminalBackend::Impl {
  explicit Impl(TerminalOptions opts) : options(opts) {}

  void Start();
  void Restore();
  void PrepareCrashRestore();
  // Keys byte by byte, unechoed, with CR as it is; Ctrl-C and Ctrl-Z still signal.
  void SetProgramModes();
  // The modes found at the start; `drain`: after the output written so far has gone out.
  void SetOriginalModes(bool drain);

  // How a send ended: all sent, the terminal closed, the deadline passed, or a signal came that
  // ends the program.
  enum class Sent { kAll, kGone, kTimedOut, kEnding };
  // Sends all of `bytes`. While the terminal takes nothing more it waits (until `deadline`, if
  // given), hearing the signals meanwhile: one that ends the program stops the wait when
  // `heed_ending`. Signals that do not end the program are kept for ServiceSignals.
  Sent Send(std::string_view bytes, std::optional<Clock::time_point> deadline = std::nullopt,
            bool heed_ending = true);
  // Sends `bytes`, or throws TerminalSignal for a signal that ends the program meanwhile.
  void SendOrEnd(std::string_view bytes);
  // The signals that have arrived, those kept by Send first.
  std::string TakeSignals();
  // Throws TerminalSignal for the first of `arrived` that ends the program.
  static void ThrowIfEnding(const std::string& arrived);

  void Present(const ScreenModel& screen);

  // Reads what the terminal has sent so far without waiting and decodes it.
  void ReadAvailable();
  // Sleeps until input, a signal, or the decoder's deadline.
  void Sleep();
  // Acts on the signals that have arrived; throws TerminalSignal for those that end the program.
  void ServiceSignals();
  // What leaves the terminal to the shell: plain, the program's screen gone.
  std::string GiveBackBytes();
  // Sends what gives the terminal back within kGiveBackWait. A terminal that takes nothing has
  // the output still waiting for it dropped (a screen that nobody will see now) to make room.
  // Whether the bytes went out, and whether output was dropped for them.
  struct GivenBack {
    bool sent = false;
    bool dropped = false;
  };
  GivenBack SendGiveBack(std::string_view bytes);
  // Gives the terminal back, at the end (`for_good`) or for a stop: modes, screen and cursor;
  // when the shell has taken the terminal back first, not the modes, and for a stop not the
  // screen either.
  void GiveBack(bool for_good);
  // Gives the terminal back and stops, as Ctrl-Z asks; returns once continued.
  void Suspend();
  // Takes the terminal again after a stop, once the program is in the foreground.
  void TakeBack();
  // Returns once this process is in the terminal's foreground; stopped meanwhile where it can
  // be. Throws TerminalSignal for a signal that ends the program while it waits.
  void WaitForForeground();
  // Takes the terminal's current size and arranges a full repaint.
  void Refit();
  void ReadSize();
  // Whether the terminal's size now differs from the one last read.
  bool SizeChanged() const;

  // Inline drawing: finds where the region goes (the cursor's row, or the row below when the
  // cursor is inside a line), scrolls the terminal to make room for it, and has it drawn.
  void PlaceRegion();
  // After a resize: finds the region again from where the terminal's cursor is now, and makes
  // room for it at the bottom where it fits the terminal but reaches past its foot.
  void FindRegion();
  // Scrolls the terminal up by `lines` from its last row, taking the region along.
  std::string ScrollUp(int lines);
  // Where the terminal's cursor is (0-based), asked of the terminal itself; the keys that
  // arrive meanwhile go to the decoder.
  std::optional<std::pair<int, int>> AskCursor();

  // How the next update must start: the terminal as it was, another size, or unknown.
  enum class Redraw { kNone, kRepaint, kClear };
  void RedrawLater(Redraw how) { redraw = std::max(redraw, how); }

  bool inline_region() const { return options.region_rows > 0; }
  // The modes that the program set and that the terminal must lose when it is given back.
  std::string ModesOff() const { return paste_off + clicks_off; }
  std::string ModesOn() const { return paste_on + (clicks_wanted ? clicks_on : ""); }
  // The next decoded key, a click moved onto the screen model's rows; none when no key is left.
  // With follow_size, key::Resized first when the console's size is not the terminal's.
  std::optional<std::string> NextKey();
  // The console's size for the terminal's size as last read (follow_size).
  ScreenSize ConsoleSize() const;

  TerminalOptions options;
  bool active = false;
  bool given_back = false;     // stopped by Ctrl-Z and not yet taken back
  bool terminal_gone = false;  // a write found the terminal closed
  std::optional<Terminfo> terminfo;
  termios original_modes{};
  termios program_modes{};
  bool have_original_modes = false;
  SignalRelay signals;
  std::string kept_signals;  // arrived while Send waited
  int output = -1;           // where the output goes: our own descriptor, or options.output_fd
  bool own_output = false;

  KeyDecoder decoder;

  TerminalCapabilities caps;
  std::optional<TerminalRenderer> renderer;
  std::string enter_screen;  // smcup: the terminal's alternate screen
  std::string leave_screen;  // rmcup: the shell's screen back
  std::string bell;
  std::string ask_cursor;      // u7
  std::string scroll_forward;  // ind
  std::string cursor_style_default;
  // Where the terminal has them: empty otherwise.
  std::string paste_on, paste_off, clicks_on, clicks_off;
  bool clicks_wanted = false;
  ScreenSize console_size{kRows, kColumns};  // the console's, as last told
  int rows = kRows;
  int columns = kColumns;
  Redraw redraw = Redraw::kNone;

  // Inline: where the region starts, and where the shell's cursor stood (both 0-based; after a
  // resize either may lie above the screen, in the terminal's history).
  int region_top = 0;
  int shell_row = 0;
  int shell_column = 0;
  // The region's row (0-based, -1 for the row above it) where the terminal's cursor stands, as
  // last placed by us: the terminal keeps the cursor on its line through a resize, so that its
  // report finds the region again.
  std::optional<int> cursor_in_region;
  // The terminal's width when the rows were last drawn: a narrower terminal may have wrapped
  // them onto more lines.
  int drawn_columns = 0;
  // The region does not lie whole on the screen (a terminal shorter than the region, narrower
  // than its rows, or one that moved its top into the history): nothing is drawn until a resize
  // brings it back.
  bool region_lost = false;
};

void TerminalBackend::Impl::Start() {
  const int most_rows = options.follow_size ? kMaximumRows : kRows;
  if (options.region_rows < 0 || options.region_rows > most_rows) {
    throw std::invalid_argument("region_rows must be 0 to " + std::to_string(most_rows));
  }
  if (tcgetattr(options.input_fd, &original_modes) == 0) have_original_modes = true;
  if (options.handle_signals) signals.Install();

  terminfo.emplace(options.output_fd);
  if (!terminfo->loaded()) {
    terminfo.reset();
    signals.Remove();
    throw std::runtime_error("the terminal type (TERM) is not known here");
  }
  caps = terminfo->ReadCapabilities();
  if (!caps.cursor_address) {
    terminfo.reset();
    signals.Remove();
    throw std::runtime_error("the terminal type (TERM) cannot place the cursor");
  }
  if (caps.set_cursor_style) cursor_style_default = caps.set_cursor_style(0);
  renderer.emplace(caps);
  if (!inline_region()) {
    enter_screen = terminfo->Capability("smcup");
    leave_screen = terminfo->Capability("rmcup");
  }
  bell = terminfo->Capability("bel");
  if (bell.empty()) bell = "\a";
  ask_cursor = terminfo->Capability("u7");
  if (ask_cursor.empty()) ask_cursor = "\x1b[6n";
  scroll_forward = terminfo->Capability("ind");
  if (scroll_forward.empty()) scroll_forward = "\n";
  // A terminal with an xterm-like mouse has xterm's private modes, whether or not its entry
  // names the paste ones.
  const bool has_mouse = !terminfo->Capability("kmous").empty();
  if (has_mouse) {
    clicks_on = kClicksOn;
    clicks_off = kClicksOff;
  }
  if (options.bracketed_paste) {
    paste_on = terminfo->Capability("BE");
    paste_off = terminfo->Capability("BD");
    if ((paste_on.empty() || paste_off.empty()) && has_mouse) {
      paste_on = kPasteOn;
      paste_off = kPasteOff;
    }
  }
  decoder.set_pastes(!paste_on.empty());

  output = OpenOwnOutput(options.output_fd);
  own_output = output >= 0;
  if (!own_output) output = options.output_fd;
  active = true;

  // Flow control (Ctrl-S) and the extended line discipline (Ctrl-V, Ctrl-O) are off as well.
  program_modes = original_modes;
  program_modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  program_modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  program_modes.c_cc[VMIN] = 1;
  program_modes.c_cc[VTIME] = 0;
  ReadSize();
  if (options.follow_size) console_size = ConsoleSize();
  PrepareCrashRestore();
  SetProgramModes();
  Send(enter_screen + renderer->Start() + ModesOn(), std::nullopt, false);
  if (inline_region()) {
    PlaceRegion();
    PrepareCrashRestore();
  }
}

void TerminalBackend::Impl::SetProgramModes() {
  if (have_original_modes) tcsetattr(options.input_fd, TCSADRAIN, &program_modes);
}

void TerminalBackend::Impl::SetOriginalModes(bool drain) {
  if (have_original_modes) {
    tcsetattr(options.input_fd, drain ? TCSADRAIN : TCSANOW, &original_modes);
  }
}

void TerminalBackend::Impl::ReadSize() {
  winsize size{};
  if (ioctl(options.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  }
}

bool TerminalBackend::Impl::SizeChanged() const {
  winsize size{};
  return ioctl(options.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
         (size.ws_row != rows || size.ws_col != columns);
}

void TerminalBackend::Impl::PrepareCrashRestore() {
  const std::string plain = ModesOff() + cursor_style_default + terminfo->Capability("sgr0") +
                            terminfo->Capability("cnorm");
  std::string restore = plain;
  if (inline_region()) {
    // The region's rows cleared, the cursor where the shell had it.
    for (int row = std::max(region_top, 0); row < std::min(region_top + options.region_rows, rows);
         ++row) {
      restore += caps.cursor_address(row, 0) + caps.clear_to_line_end;
    }
    restore += caps.cursor_address(std::clamp(shell_row, 0, rows - 1), shell_column);
  } else if (enter_screen.empty()) {
    restore += terminfo->Capability("clear");
  } else {
    restore += leave_screen;
  }
  signals.PrepareCrashRestore(restore, output, options.input_fd,
                              have_original_modes ? &original_modes : nullptr);
}

TerminalBackend::Impl::Sent TerminalBackend::Impl::Send(std::string_view bytes,
                                                        std::optional<Clock::time_point> deadline,
                                                        bool heed_ending) {
  if (terminal_gone) return Sent::kGone;
  while (!bytes.empty()) {
    const ssize_t written = write(
        output, bytes.data(), own_output ? bytes.size() : std::min<std::size_t>(bytes.size(), 256));
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      terminal_gone = true;  // nothing more can be shown
      return Sent::kGone;
    }
    // The terminal takes nothing now (a reader that lags): wait until it takes more.
    int timeout = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
      if (left.count() <= 0) return Sent::kTimedOut;
      timeout = static_cast<int>(left.count());
    }
    pollfd fds[2] = {{output, POLLOUT, 0}, {signals.read_fd(), POLLIN, 0}};
    poll(fds, signals.installed() ? 2 : 1, timeout);
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
      terminal_gone = true;
      return Sent::kGone;
    }
    if (signals.installed() && (fds[1].revents & POLLIN)) {
      kept_signals += signals.Take();
      if (heed_ending) {
        for (char signal : kept_signals) {
          if (SignalRelay::IsTermination(static_cast<unsigned char>(signal))) return Sent::kEnding;
        }
      }
    }
  }
  return Sent::kAll;
}

void TerminalBackend::Impl::SendOrEnd(std::string_view bytes) {
  if (Send(bytes) == Sent::kEnding) ThrowIfEnding(kept_signals);
}

void TerminalBackend::Impl::ThrowIfEnding(const std::string& arrived) {
  for (char signal : arrived) {
    if (SignalRelay::IsTermination(static_cast<unsigned char>(signal))) {
      throw TerminalSignal{static_cast<unsigned char>(signal)};
    }
  }
}

std::string TerminalBackend::Impl::TakeSignals() {
  std::string arrived = std::move(kept_signals);
  kept_signals.clear();
  return arrived + signals.Take();
}

std::string TerminalBackend::Impl::GiveBackBytes() {
  if (inline_region()) return ModesOff() + renderer->FinishRegion(shell_row, shell_column);
  // Without an alternate screen the program's screen would stay under the shell's prompt.
  return ModesOff() + renderer->Finish(rows, enter_screen.empty()) + leave_screen;
}

TerminalBackend::Impl::GivenBack TerminalBackend::Impl::SendGiveBack(std::string_view bytes) {
  const auto start = Clock::now();
  if (Send(bytes, start + kGiveBackWaitBeforeDropping, false) != Sent::kTimedOut) {
    return {.sent = !terminal_gone};
  }
  tcflush(output, TCOFLUSH);
  const Sent sent =
      Send(std::string(kCancelSequence) + std::string(bytes), start + kGiveBackWait, false);
  return {.sent = sent == Sent::kAll, .dropped = true};
}

void TerminalBackend::Impl::GiveBack(bool for_good) {
  const TtouIgnored not_stopped_for_it;
  if (!InForeground(options.input_fd)) {
    // The shell has taken the terminal back already (a parent of ours stopped first) and put
    // its own modes there. It may have written on the screen that shows now: for a stop, that
    // screen stays, so that its prompt is in sight; only our attributes and hidden cursor go.
    // At the end the shell's own screen must come back all the same.
    SendGiveBack(for_good ? GiveBackBytes() : ModesOff() + renderer->Release());
    return;
  }
  const GivenBack given = SendGiveBack(GiveBackBytes());
  // After dropped output, nothing more is waited for: the bytes sit unread.
  SetOriginalModes(given.sent && !given.dropped);
}

void TerminalBackend::Impl::Restore() {
  if (!active) return;
  active = false;
  // After a stop the terminal is the shell's already: it is left alone.
  if (!given_back) GiveBack(/*for_good=*/true);
  if (own_output) close(output);
  output = -1;
  renderer.reset();
  terminfo.reset();
  signals.Remove();
}

void TerminalBackend::Impl::Present(const ScreenModel& model) {
  if (!active) return;
  // One write for the whole update: the terminal never shows half of it.
  if (redraw == Redraw::kClear) renderer->Clear();
  if (redraw == Redraw::kRepaint) renderer->Invalidate();
  redraw = Redraw::kNone;
  // A region that is lost, or whose terminal has changed its size since it was found (the
  // resize is served next), is not drawn.
  if (inline_region() && (region_lost || SizeChanged())) return;
  SendOrEnd(renderer->Render(model, rows, columns));
  if (inline_region()) {
    drawn_columns = renderer->drawn_width();
    cursor_in_region = renderer->cursor_row();
  }
}

void TerminalBackend::Impl::ReadAvailable() {
  pollfd input{options.input_fd, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return;
  if ((input.revents & POLLIN) == 0) {
    if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) throw TerminalSignal{SIGHUP};
    return;
  }
  char buffer[4096];
  const ssize_t count = read(options.input_fd, buffer, sizeof buffer);
  if (count > 0) {
    decoder.Feed(std::string_view(buffer, static_cast<std::size_t>(count)), Clock::now());
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    throw TerminalSignal{SIGHUP};  // the terminal went away
  }
}

void TerminalBackend::Impl::Sleep() {
  if (!kept_signals.empty()) return;  // signals are waiting to be served
  int timeout = -1;
  if (const auto deadline = decoder.Deadline()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
    timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  }
  pollfd fds[2] = {{options.input_fd, POLLIN, 0}, {signals.read_fd(), POLLIN, 0}};
  poll(fds, signals.installed() ? 2 : 1, timeout);
}

void TerminalBackend::Impl::ServiceSignals() {
  const auto has = [](const std::string& arrived, int signal) {
    return arrived.find(static_cast<char>(signal)) != std::string::npos;
  };
  bool refit = false;
  bool continued = false;
  std::string arrived = TakeSignals();
  while (!arrived.empty()) {
    ThrowIfEnding(arrived);
    refit = refit || has(arrived, SIGWINCH);
    continued = continued || has(arrived, SIGCONT);
    if (!has(arrived, SIGTSTP)) break;
    Suspend();
    // What came while the program was stopped is looked at before the terminal is taken back,
    // so that a signal to end (kill %1, a SIGTERM before fg) ends it without touching the
    // shell's terminal. The continue that ended the stop needs nothing more.
    arrived = TakeSignals();
    std::erase(arrived, static_cast<char>(SIGCONT));
    continued = false;
    refit = true;
  }
  if (given_back) {
    TakeBack();
  } else if (continued) {
    // Stopped and continued by someone else (kill -STOP, a debugger): the shell may have put
    // its own modes back meanwhile, and drawn over the screen.
    WaitForForeground();
    SetProgramModes();
    RedrawLater(Redraw::kClear);
    refit = true;
  }
  if (refit) Refit();
}

void TerminalBackend::Impl::Suspend() {
  GiveBack(/*for_good=*/false);
  given_back = true;
  // A parent that stopped first may be continued already, and us with it (fg at once): then
  // stopping now would leave us stopped under a running parent, for good.
  kept_signals += signals.Take();
  if (kept_signals.find(static_cast<char>(SIGCONT)) != std::string::npos) return;
  SignalRelay::StopLikeDefault();
}

void TerminalBackend::Impl::WaitForForeground() {
  while (!InForeground(options.input_fd)) {
    // Continued in the background (bg): stopped by SIGTTOU's default action until fg, where it
    // has that; else it looks again now and then.
    const std::string arrived = TakeSignals();
    ThrowIfEnding(arrived);
    kept_signals += arrived;
    struct sigaction ttou {};
    sigaction(SIGTTOU, nullptr, &ttou);
    if (ttou.sa_handler == SIG_DFL) raise(SIGTTOU);
    if (InForeground(options.input_fd)) break;
    pollfd wake{signals.read_fd(), POLLIN, 0};
    poll(&wake, signals.installed() ? 1 : 0, kForegroundPollMs);
  }
}

void TerminalBackend::Impl::TakeBack() {
  WaitForForeground();
  SetProgramModes();
  given_back = false;
  SendOrEnd(enter_screen + ModesOn());
  if (inline_region()) {
    // The shell has written on meanwhile: the region goes where its cursor is now.
    PlaceRegion();
    PrepareCrashRestore();
  }
  RedrawLater(Redraw::kClear);
}

void TerminalBackend::Impl::Refit() {
  ReadSize();
  if (inline_region()) {
    FindRegion();
    return;
  }
  // Every cell of the screen is drawn again over what is there. Only a terminal larger than the
  // screen is cleared first, for what may stand beside or below it; a smaller one keeps what
  // it cannot show now, which some terminals bring back as they grow. A screen that follows the
  // terminal's size is drawn afresh at its new size.
  const bool larger = rows > console_size.rows || columns > console_size.columns;
  RedrawLater(options.follow_size || larger ? Redraw::kClear : Redraw::kRepaint);
}

std::optional<std::pair<int, int>> TerminalBackend::Impl::AskCursor() {
  if (Send(ask_cursor, Clock::now() + kCursorReportWait, false) != Sent::kAll) {
    return std::nullopt;
  }
  const auto deadline = Clock::now() + kCursorReportWait;
  std::string arrived;
  std::optional<std::pair<int, int>> position;
  for (;;) {
    if (const auto report = FindCursorReport(arrived)) {
      position = std::pair{report->row - 1, report->column - 1};
      arrived.erase(report->begin, report->end - report->begin);
      break;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd input{options.input_fd, POLLIN, 0};
    if (poll(&input, 1, static_cast<int>(left.count())) <= 0) continue;
    if ((input.revents & POLLIN) == 0) break;
    char buffer[256];
    const ssize_t count = read(options.input_fd, buffer, sizeof buffer);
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

void TerminalBackend::Impl::FindRegion() {
  // The terminal may have moved its lines (reflowing them, scrolling them into its history to
  // keep the cursor in sight, pulling them back as it grows): the cursor is still on the line
  // where we left it.
  // A report that crossed another resize on its way is asked for again.
  for (int tries = 0; cursor_in_region && tries < 5; ++tries) {
    const auto cursor = AskCursor();
    if (!cursor) break;
    const int old_rows = rows, old_columns = columns;
    ReadSize();
    if (rows != old_rows || columns != old_columns) continue;
    const int top = cursor->first - *cursor_in_region;
    shell_row += top - region_top;
    region_top = top;
    break;
  }
  const int height = options.region_rows;
  region_lost = rows < height || columns < drawn_columns || region_top < 0;
  if (!region_lost && region_top + height > rows) {
    // Its foot went below the screen: what is above moves up, so that the region is drawn
    // again over its own rows and nothing of the shell's.
    Send(ScrollUp(region_top + height - rows), Clock::now() + kGiveBackWait, false);
  }
  renderer->SetRegion(std::max(region_top, 0), height);
  PrepareCrashRestore();
}

std::string TerminalBackend::Impl::ScrollUp(int lines) {
  // The terminal's last row, then line feeds.
  std::string bytes = caps.cursor_address(rows - 1, 0);
  for (int i = 0; i < lines; ++i) bytes += scroll_forward;
  region_top -= lines;
  shell_row -= lines;
  cursor_in_region = rows - 1 - region_top;
  return bytes;
}

void TerminalBackend::Impl::PlaceRegion() {
  const int height = options.region_rows;
  std::string room;
  if (const auto cursor = AskCursor()) {
    shell_row = std::clamp(cursor->first, 0, rows - 1);
    shell_column = std::clamp(cursor->second, 0, columns - 1);
    // Text before the cursor on its row is the shell's (a prompt of the script's own): the
    // region starts below it.
    region_top = shell_row + (shell_column > 0 ? 1 : 0);
    cursor_in_region = shell_row - region_top;
  } else {
    // A terminal that does not say: the region goes at the bottom, under all there is.
    region_top = rows;
    shell_row = rows;
    shell_column = 0;
    cursor_in_region.reset();
  }
  drawn_columns = 0;
  region_lost = false;
  const int top = std::min(region_top, std::max(rows - height, 0));
  // What is above moves up to make room.
  if (region_top > top) room = ScrollUp(region_top - top);
  shell_row = std::clamp(shell_row, 0, region_top);
  Send(room, Clock::now() + kGiveBackWait, false);
  renderer->SetRegion(region_top, height);
}

ScreenSize TerminalBackend::Impl::ConsoleSize() const {
  const int height = inline_region() ? options.region_rows : rows;
  return {std::clamp(height, kMinimumRows, kMaximumRows),
          std::clamp(columns, kMinimumColumns, kMaximumColumns)};
}

std::optional<std::string> TerminalBackend::Impl::NextKey() {
  if (options.follow_size && ConsoleSize() != console_size) {
    // Before any key that came after the resize, so that a click is read on the new screen.
    console_size = ConsoleSize();
    return std::string(key::Resized);
  }
  while (decoder.HasKey()) {
    std::string key = decoder.TakeKey();
    if (!key::IsClick(key)) return key;
    const int top = inline_region() ? region_top : 0;
    const int height = inline_region() ? options.region_rows : console_size.rows;
    const int row = static_cast<unsigned char>(key[2]) - top;
    const int column = static_cast<unsigned char>(key[3]);
    if (row >= 1 && row <= height && column <= console_size.columns) {
      return key::ClickText(row, column);
    }
  }
  return std::nullopt;
}

TerminalBackend::TerminalBackend(TerminalOptions options) : impl_(std::make_unique<Impl>(options)) {
  impl_->Start();
}

TerminalBackend::~TerminalBackend() {
  impl_->Restore();
}

void TerminalBackend::Restore() {
  impl_->Restore();
}

void TerminalBackend::Present(const ScreenModel& screen) {
  impl_->Present(screen);
}

std::string TerminalBackend::PollKey() {
  if (!impl_->active) return "";
  impl_->ServiceSignals();
  impl_->ReadAvailable();
  impl_->decoder.Expire(Clock::now());
  return impl_->NextKey().value_or("");
}

std::string TerminalBackend::WaitKey(const ScreenModel& screen) {
  if (!impl_->active) throw TerminalSignal{SIGHUP};
  for (;;) {
    impl_->ServiceSignals();
    // Keys already here are served before anything is drawn: a burst of input costs one update.
    if (!impl_->decoder.HasKey()) impl_->ReadAvailable();
    impl_->decoder.Expire(Clock::now());
    if (std::optional<std::string> key = impl_->NextKey()) return *std::move(key);
    impl_->Present(screen);
    impl_->Sleep();
  }
}

void TerminalBackend::DiscardPendingKeys() {
  if (!impl_->active) return;
  tcflush(impl_->options.input_fd, TCIFLUSH);
  impl_->decoder.Clear();
}

void TerminalBackend::WantClicks(bool wanted) {
  if (impl_->clicks_wanted == wanted || impl_->clicks_on.empty()) return;
  impl_->clicks_wanted = wanted;
  impl_->decoder.set_clicks(wanted);
  if (impl_->active && !impl_->given_back) {
    impl_->SendOrEnd(wanted ? impl_->clicks_on : impl_->clicks_off);
  }
}

void TerminalBackend::Bell() {
  if (impl_->active) impl_->SendOrEnd(impl_->bell);
}

std::optional<ScreenSize> TerminalBackend::Size() const {
  if (!impl_->options.follow_size) return std::nullopt;
  return impl_->console_size;
}

int TerminalBackend::columns() const {
  winsize size{};
  if (ioctl(impl_->options.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
    return size.ws_col;
  }
  return impl_->columns;
}

int TerminalBackend::rows() const {
  winsize size{};
  if (ioctl(impl_->options.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) {
    return size.ws_row;
  }
  return impl_->rows;
}

std::string TerminalBackend::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

}  // namespace maskfield
