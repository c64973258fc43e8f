#include "console/terminal_backend.hpp"

#include <fcntl.h>
#include <langinfo.h>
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
#include <cstring>
#include <ctime>
#include <cwchar>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "console/key_decoder.hpp"
#include "console/terminal_renderer.hpp"
#include "console/terminal_style.hpp"

// The terminfo layer's description of a terminal.
struct term;

namespace maskfield {

namespace {

// ---------------------------------------------------------------------------------------------
// Signals. A handler only writes the signal's number into a pipe; the program reads the pipe
// where it waits for keys and acts there, outside the handler. Crash signals cannot wait: their
// handler writes a prepared restore string and puts the terminal modes back itself.

constexpr std::array kForwardedSignals{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                       SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array kCrashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile int g_signal_pipe_write = -1;
// What the crash handler needs, prepared while the terminal is taken over.
char g_emergency_restore[512];
volatile std::size_t g_emergency_restore_length = 0;
int g_emergency_fd = -1;
int g_modes_fd = -1;
termios g_saved_modes{};
volatile bool g_have_saved_modes = false;

extern "C" void ForwardSignal(int signal) {
  const int saved_errno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  if (g_signal_pipe_write >= 0) {
    [[maybe_unused]] ssize_t written = write(g_signal_pipe_write, &number, 1);
  }
  errno = saved_errno;
}

extern "C" void RestoreAndCrash(int signal) {
  // Only async-signal-safe calls here. The handler was installed with SA_RESETHAND, so the
  // signal raised again below takes its default action (and a core dump where it makes one) as
  // soon as this handler returns.
  if (g_emergency_restore_length > 0) {
    [[maybe_unused]] ssize_t written =
        write(g_emergency_fd, g_emergency_restore, g_emergency_restore_length);
  }
  if (g_have_saved_modes) tcsetattr(g_modes_fd, TCSANOW, &g_saved_modes);
  raise(signal);
}

bool IsTerminationSignal(int signal) {
  return signal == SIGINT || signal == SIGTERM || signal == SIGHUP || signal == SIGQUIT;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal has gone: nothing more can be shown
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The terminfo layer, defined at the end of this file: the terminfo header's capability macros
// have short names (lines, columns, bell ...) that must not reach the code in between.
bool LoadTerminfo(int fd, ::term*& loaded);
void FreeTerminfo(::term* loaded);
// A capability without parameters, ready to be written, or "" when the terminal has none.
std::string Capability(const char* name);
bool Flag(const char* name);
int Number(const char* name);
// A capability of one or two parameters as a function; an empty one when the terminal has none.
std::function<std::string(int)> OneParameter(const char* name);
std::function<std::string(int, int)> TwoParameters(const char* name);

// What the terminal of TERM can do, read from terminfo.
TerminalCapabilities ReadCapabilities() {
  TerminalCapabilities caps;
  caps.clear_screen = Capability("clear");
  caps.exit_attributes = Capability("sgr0");
  caps.enter_bold = Capability("bold");
  caps.enter_blink = Capability("blink");
  caps.enter_reverse = Capability("rev");
  caps.enter_line_set = Capability("smacs");
  caps.exit_line_set = Capability("rmacs");
  caps.enable_line_set = Capability("enacs");
  caps.line_set_pairs = Capability("acsc");
  caps.cursor_invisible = Capability("civis");
  caps.cursor_normal = Capability("cnorm");
  caps.cursor_very_visible = Capability("cvvis");
  caps.cursor_style_reset = Capability("Se");
  caps.margins_off = Capability("rmam");
  caps.margins_on = Capability("smam");
  caps.insert_on = Capability("smir");
  caps.insert_off = Capability("rmir");
  caps.insert_character = Capability("ich1");
  caps.insert_characters = OneParameter("ich");
  caps.carriage_return = Capability("cr");
  caps.cursor_left = Capability("cub1");
  caps.cursor_right = Capability("cuf1");
  caps.clear_to_line_end = Capability("el");
  caps.auto_margins = Flag("am");
  caps.erases_in_background = Flag("bce");
  caps.cursor_right_by = OneParameter("cuf");
  caps.cursor_left_by = OneParameter("cub");
  caps.set_cursor_style = OneParameter("Ss");
  caps.set_foreground = OneParameter("setaf");
  caps.set_background = OneParameter("setab");
  caps.cursor_address = TwoParameters("cup");
  const int colours = Number("colors");
  if (caps.set_foreground && caps.set_background && colours >= 8) {
    caps.depth = colours >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
  }
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
    caps.shows_unicode = [](char32_t c) { return wcwidth(static_cast<wchar_t>(c)) == 1; };
  }
  return caps;
}

using Clock = KeyDecoder::Clock;

}  // namespace

void EndBySignal(int signal) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal, &default_action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // A signal whose default action does not end the process: end as a shell reports a signal.
  std::_Exit(128 + signal);
}

struct TerminalBackend::Impl {
  explicit Impl(TerminalOptions opts) : options(opts) {}

  void Start();
  void Restore();
  void InstallSignals();
  void RemoveSignals();
  void PrepareEmergencyRestore();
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
  std::string ReadSignalPipe();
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
  ::term* terminal = nullptr;
  termios original_modes{};
  termios program_modes{};
  bool have_original_modes = false;
  std::array<int, 2> signal_pipe{-1, -1};  // read end, write end
  std::array<struct sigaction, kForwardedSignals.size()> previous_forwarded{};
  std::array<struct sigaction, kCrashSignals.size()> previous_crash{};
  std::array<bool, kForwardedSignals.size()> forwarded{};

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
  if (tcgetattr(options.input_fd, &original_modes) == 0) have_original_modes = true;
  if (options.handle_signals) InstallSignals();

  if (!LoadTerminfo(options.output_fd, terminal)) {
    RemoveSignals();
    throw std::runtime_error("the terminal type (TERM) is not known here");
  }
  TerminalCapabilities capabilities = ReadCapabilities();
  if (!capabilities.cursor_address) {
    FreeTerminfo(terminal);
    terminal = nullptr;
    RemoveSignals();
    throw std::runtime_error("the terminal type (TERM) cannot place the cursor");
  }
  renderer.emplace(std::move(capabilities));
  enter_screen = Capability("smcup");
  leave_screen = Capability("rmcup");
  bell = Capability("bel");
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
  PrepareEmergencyRestore();
  WriteAll(options.output_fd, enter_screen + renderer->Start());
}

void TerminalBackend::Impl::SetProgramModes() {
  if (have_original_modes) tcsetattr(options.input_fd, TCSADRAIN, &program_modes);
}

void TerminalBackend::Impl::SetOriginalModes() {
  if (have_original_modes) tcsetattr(options.input_fd, TCSADRAIN, &original_modes);
}

void TerminalBackend::Impl::PrepareEmergencyRestore() {
  if (!options.handle_signals) return;
  std::string restore = Capability("sgr0") + Capability("cnorm") + Capability("Se") + leave_screen;
  if (restore.size() > sizeof g_emergency_restore) restore.clear();
  std::memcpy(g_emergency_restore, restore.data(), restore.size());
  g_emergency_fd = options.output_fd;
  g_modes_fd = options.input_fd;
  g_saved_modes = original_modes;
  g_have_saved_modes = have_original_modes;
  g_emergency_restore_length = restore.size();
}

void TerminalBackend::Impl::InstallSignals() {
  if (pipe2(signal_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    signal_pipe = {-1, -1};
    return;
  }
  g_signal_pipe_write = signal_pipe[1];

  // Installed before curses starts, so that curses leaves these signals to us. A signal the
  // program was started with ignored (nohup, a shell without job control) stays ignored.
  for (std::size_t i = 0; i < kForwardedSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = ForwardSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(kForwardedSignals[i], nullptr, &previous_forwarded[i]);
    if (previous_forwarded[i].sa_handler == SIG_IGN) continue;
    sigaction(kForwardedSignals[i], &action, nullptr);
    forwarded[i] = true;
  }
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = RestoreAndCrash;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(kCrashSignals[i], &action, &previous_crash[i]);
  }
}

void TerminalBackend::Impl::RemoveSignals() {
  if (signal_pipe[0] < 0) return;
  g_emergency_restore_length = 0;
  g_have_saved_modes = false;
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
    sigaction(kCrashSignals[i], &previous_crash[i], nullptr);
  }
  for (std::size_t i = 0; i < kForwardedSignals.size(); ++i) {
    if (forwarded[i]) sigaction(kForwardedSignals[i], &previous_forwarded[i], nullptr);
    forwarded[i] = false;
  }
  g_signal_pipe_write = -1;
  close(signal_pipe[0]);
  close(signal_pipe[1]);
  signal_pipe = {-1, -1};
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
  FreeTerminfo(terminal);
  terminal = nullptr;
  RemoveSignals();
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
  pollfd fds[2] = {{options.input_fd, POLLIN, 0}, {signal_pipe[0], POLLIN, 0}};
  poll(fds, signal_pipe[0] >= 0 ? 2 : 1, timeout);
}

std::string TerminalBackend::Impl::ReadSignalPipe() {
  std::string signals;
  if (signal_pipe[0] < 0) return signals;
  char buffer[64];
  ssize_t count;
  while ((count = read(signal_pipe[0], buffer, sizeof buffer)) > 0) {
    signals.append(buffer, static_cast<std::size_t>(count));
  }
  return signals;
}

void TerminalBackend::Impl::ServiceSignals() {
  const auto has = [](const std::string& signals, int signal) {
    return signals.find(static_cast<char>(signal)) != std::string::npos;
  };
  bool refit = false;
  bool continued = false;
  std::string signals = ReadSignalPipe();
  while (!signals.empty()) {
    for (char signal : signals) {
      if (IsTerminationSignal(static_cast<unsigned char>(signal))) {
        throw TerminalSignal{static_cast<unsigned char>(signal)};
      }
    }
    refit = refit || has(signals, SIGWINCH);
    continued = continued || has(signals, SIGCONT);
    if (!has(signals, SIGTSTP)) break;
    Suspend();
    // What came while the program was stopped is looked at before the terminal is taken back,
    // so that a signal to end (kill %1, a SIGTERM before fg) ends it without touching the
    // shell's terminal. The continue that ended the stop needs nothing more.
    signals = ReadSignalPipe();
    std::erase(signals, static_cast<char>(SIGCONT));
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
  // Stop as the default action would, then take the signal back on continuing.
  struct sigaction ours {};
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(SIGTSTP, &default_action, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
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

std::string TerminalBackend::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

// ---------------------------------------------------------------------------------------------
// The terminfo layer. Its header comes in only here, after everything else.

}  // namespace maskfield

#include <term.h>

namespace maskfield {

namespace {

// Terminfo gives delays as "$<5>" inside a capability; terminals of today need none, and
// sending them as padding bytes would only add to the output.
std::string WithoutPadding(const char* capability) {
  std::string text;
  for (const char* c = capability; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      const char* close = std::strchr(c, '>');
      if (close != nullptr) {
        c = close;
        continue;
      }
    }
    text.push_back(*c);
  }
  return text;
}

// A string capability of the current terminal as terminfo has it, or nullptr when it has none.
const char* RawCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

std::string Capability(const char* name) {
  const char* value = RawCapability(name);
  return value == nullptr ? "" : WithoutPadding(value);
}

bool Flag(const char* name) {
  return tigetflag(name) > 0;
}

std::function<std::string(int)> OneParameter(const char* name) {
  const char* value = RawCapability(name);
  if (value == nullptr) return {};
  return [format = std::string(value)](int parameter) {
    const char* text = tiparm(format.c_str(), parameter);
    return text == nullptr ? std::string() : WithoutPadding(text);
  };
}

int Number(const char* name) {
  return tigetnum(name);
}

std::function<std::string(int, int)> TwoParameters(const char* name) {
  const char* value = RawCapability(name);
  if (value == nullptr) return {};
  return [format = std::string(value)](int first, int second) {
    const char* text = tiparm(format.c_str(), first, second);
    return text == nullptr ? std::string() : WithoutPadding(text);
  };
}

bool LoadTerminfo(int fd, ::term*& loaded) {
  int status = 0;
  if (setupterm(nullptr, fd, &status) != 0) return false;
  loaded = cur_term;
  return true;
}

void FreeTerminfo(::term* loaded) {
  if (loaded != nullptr) del_curterm(loaded);
}

}  // namespace

std::optional<std::string> TerminalRefusal() {
  // Short enough that the whole line fits on an 80-column terminal.
  const std::string advice = "; run it in an interactive terminal";
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal" + advice;
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal" + advice;
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    return std::string("TERM is not set, so the terminal's type is unknown");
  }
  int status = 0;
  if (setupterm(type, STDOUT_FILENO, &status) != 0) {
    return "the terminal type '" + std::string(type) + "' (TERM) is not known here";
  }
  char* placement = tigetstr("cup");
  const bool can_place_cursor = placement != nullptr && placement != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!can_place_cursor) {
    return "the terminal type '" + std::string(type) + "' (TERM) cannot place the cursor";
  }
  return std::nullopt;
}

}  // namespace maskfield
