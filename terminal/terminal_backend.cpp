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
#include <string_view>

#include <maskfield/console/internal/terminal_style.hpp>
#include <maskfield/terminal/internal/key_decoder.hpp>
#include <maskfield/terminal/internal/signal_relay.hpp>
#include <maskfield/terminal/internal/terminal_renderer.hpp>
#include <maskfield/terminal/internal/terminfo.hpp>

namespace maskfield {

namespace {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal has gone: nothing more can be shown
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

using Clock = KeyDecoder::Clock;

}  // namespace

struct TerminalBackend::Impl {
  explicit Impl(TerminalOptions opts) : options(opts) {}

  void Start();
  void Restore();
  void PrepareCrashRestore();
  // Keys byte by byte, unechoed, with CR as it is; Ctrl-C and Ctrl-Z still signal.
  void SetProgramModes();
  void SetOriginalModes();

  void Present(const ScreenModel& screen);

  // Reads what the terminal has sent so far without waiting and decodes it.
  void ReadAvailable();
  // Sleeps until input, a signal, or the decoder's deadline.
  void Sleep();
  // Acts on the signals that have arrived; throws TerminalSignal for those that end the program.
  void ServiceSignals();
  // Gives the terminal back and stops, as Ctrl-Z asks; returns once continued.
  void Suspend();
  // Takes the terminal again after a stop.
  void TakeBack();
  // Takes the terminal's current size and arranges a full repaint.
  void Refit();
  // How the next update must start: the terminal as it was, another size, or unknown.
  enum class Redraw { kNone, kRepaint, kClear };
  void RedrawLater(Redraw how) { redraw = std::max(redraw, how); }

  TerminalOptions options;
  bool active = false;
  bool given_back = false;  // stopped by Ctrl-Z and not yet taken back
  std::optional<Terminfo> terminfo;
  termios original_modes{};
  termios program_modes{};
  bool have_original_modes = false;
  SignalRelay signals;

  KeyDecoder decoder;

  std::optional<TerminalRenderer> renderer;
  std::string enter_screen;  // smcup: the terminal's alternate screen
  std::string leave_screen;  // rmcup: the shell's screen back
  std::string bell;
  int rows = kRows;
  int columns = kColumns;
  Redraw redraw = Redraw::kNone;
};

void TerminalBackend::Impl::Start() {
  if (options.region_rows < 0 || options.region_rows > kRows) {
    throw std::invalid_argument("region_rows must be 0 to 25");
  }
  if (options.region_rows > 0) {
    throw std::runtime_error("inline drawing (region_rows) is not available yet");
  }
  if (tcgetattr(options.input_fd, &original_modes) == 0) have_original_modes = true;
  if (options.handle_signals) signals.Install();

  terminfo.emplace(options.output_fd);
  if (!terminfo->loaded()) {
    terminfo.reset();
    signals.Remove();
    throw std::runtime_error("the terminal type (TERM) is not known here");
  }
  TerminalCapabilities capabilities = terminfo->ReadCapabilities();
  if (!capabilities.cursor_address) {
    terminfo.reset();
    signals.Remove();
    throw std::runtime_error("the terminal type (TERM) cannot place the cursor");
  }
  renderer.emplace(std::move(capabilities));
  enter_screen = terminfo->Capability("smcup");
  leave_screen = terminfo->Capability("rmcup");
  bell = terminfo->Capability("bel");
  if (bell.empty()) bell = "\a";
  active = true;

  // Flow control (Ctrl-S) and the extended line discipline (Ctrl-V, Ctrl-O) are off as well.
  program_modes = original_modes;
  program_modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  program_modes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  program_modes.c_cc[VMIN] = 1;
  program_modes.c_cc[VTIME] = 0;
  SetProgramModes();

  winsize size{};
  if (ioctl(options.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  }
  PrepareCrashRestore();
  WriteAll(options.output_fd, enter_screen + renderer->Start());
}

void TerminalBackend::Impl::SetProgramModes() {
  if (have_original_modes) tcsetattr(options.input_fd, TCSADRAIN, &program_modes);
}

void TerminalBackend::Impl::SetOriginalModes() {
  if (have_original_modes) tcsetattr(options.input_fd, TCSADRAIN, &original_modes);
}

void TerminalBackend::Impl::PrepareCrashRestore() {
  const std::string restore = terminfo->Capability("sgr0") + terminfo->Capability("cnorm") +
                              terminfo->Capability("Se") + leave_screen;
  signals.PrepareCrashRestore(restore, options.output_fd, options.input_fd,
                              have_original_modes ? &original_modes : nullptr);
}

void TerminalBackend::Impl::Restore() {
  if (!active) return;
  active = false;
  // After a stop the terminal is the shell's already: it is left alone (and a program in the
  // background that set its modes would only be stopped again).
  if (!given_back) {
    // A program that ends in the background (stopped by someone else, then killed) must not
    // be stopped again for setting the terminal's modes.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction previous {};
    sigaction(SIGTTOU, &ignore, &previous);
    WriteAll(options.output_fd, renderer->Finish(rows) + leave_screen);
    SetOriginalModes();
    sigaction(SIGTTOU, &previous, nullptr);
  }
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
  WriteAll(options.output_fd, renderer->Render(model, rows, columns));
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
  std::string arrived = signals.Take();
  while (!arrived.empty()) {
    for (char signal : arrived) {
      if (SignalRelay::IsTermination(static_cast<unsigned char>(signal))) {
        throw TerminalSignal{static_cast<unsigned char>(signal)};
      }
    }
    refit = refit || has(arrived, SIGWINCH);
    continued = continued || has(arrived, SIGCONT);
    if (!has(arrived, SIGTSTP)) break;
    Suspend();
    // What came while the program was stopped is looked at before the terminal is taken back,
    // so that a signal to end (kill %1, a SIGTERM before fg) ends it without touching the
    // shell's terminal. The continue that ended the stop needs nothing more.
    arrived = signals.Take();
    std::erase(arrived, static_cast<char>(SIGCONT));
    continued = false;
    refit = true;
  }
  if (given_back) TakeBack();
  if (continued) {
    // Stopped and continued by someone else (kill -STOP, a debugger): the shell may have put
    // its own modes back meanwhile, and drawn over the screen.
    SetProgramModes();
    RedrawLater(Redraw::kClear);
    refit = true;
  }
  if (refit) Refit();
}

void TerminalBackend::Impl::Suspend() {
  WriteAll(options.output_fd, renderer->Finish(rows) + leave_screen);
  SetOriginalModes();
  given_back = true;
  SignalRelay::StopLikeDefault();
}

void TerminalBackend::Impl::TakeBack() {
  SetProgramModes();
  WriteAll(options.output_fd, enter_screen);
  given_back = false;
  RedrawLater(Redraw::kClear);
}

void TerminalBackend::Impl::Refit() {
  winsize size{};
  if (ioctl(options.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  }
  // Every cell of the screen is drawn again over what is there. Only a terminal larger than the
  // screen is cleared first, for what may stand beside or below it; a smaller one keeps what
  // it cannot show now, which some terminals bring back as they grow.
  RedrawLater(rows > kRows || columns > kColumns ? Redraw::kClear : Redraw::kRepaint);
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
  return impl_->decoder.TakeKey();
}

std::string TerminalBackend::WaitKey(const ScreenModel& screen) {
  if (!impl_->active) throw TerminalSignal{SIGHUP};
  for (;;) {
    impl_->ServiceSignals();
    // Keys already here are served before anything is drawn: a burst of input costs one update.
    if (!impl_->decoder.HasKey()) impl_->ReadAvailable();
    impl_->decoder.Expire(Clock::now());
    if (impl_->decoder.HasKey()) return impl_->decoder.TakeKey();
    impl_->Present(screen);
    impl_->Sleep();
  }
}

void TerminalBackend::DiscardPendingKeys() {
  if (!impl_->active) return;
  tcflush(impl_->options.input_fd, TCIFLUSH);
  impl_->decoder.Clear();
}

void TerminalBackend::Bell() {
  if (impl_->active) WriteAll(impl_->options.output_fd, impl_->bell);
}

int TerminalBackend::columns() const {
  winsize size{};
  if (ioctl(impl_->options.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    return size.ws_col;
  return impl_->columns;
}

int TerminalBackend::rows() const {
  winsize size{};
  if (ioctl(impl_->options.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0)
    return size.ws_row;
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
