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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <stdexcept>
#include <string_view>

#include "console/cp437.hpp"
#include "console/key_decoder.hpp"
#include "console/terminal_style.hpp"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
// term.h defines macros with short names (lines, columns, tab ...): it comes last, and nothing
// below uses those names.
#include <term.h>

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

// tputs writes a capability through a function of one character; this collects it instead.
std::string* g_tputs_target = nullptr;
extern "C" int AppendToTarget(int c) {
  g_tputs_target->push_back(static_cast<char>(c));
  return c;
}

// A string capability of the current terminal as terminfo has it, or "" when it has none.
std::string RawCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return "";
  return value;
}

// A capability without parameters, with its padding worked out, ready to be written.
std::string Capability(const char* name) {
  const std::string value = RawCapability(name);
  std::string text;
  if (value.empty()) return text;
  g_tputs_target = &text;
  tputs(value.c_str(), 1, AppendToTarget);
  g_tputs_target = nullptr;
  return text;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal has gone: nothing more can be shown
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The curses line-drawing character standing for `shape`.
const cchar_t* LineCharacter(LineShape shape) {
  switch (shape) {
    case LineShape::kHorizontal:
      return WACS_HLINE;
    case LineShape::kVertical:
      return WACS_VLINE;
    case LineShape::kDownRight:
      return WACS_ULCORNER;
    case LineShape::kDownLeft:
      return WACS_URCORNER;
    case LineShape::kUpRight:
      return WACS_LLCORNER;
    case LineShape::kUpLeft:
      return WACS_LRCORNER;
    case LineShape::kVerticalRight:
      return WACS_LTEE;
    case LineShape::kVerticalLeft:
      return WACS_RTEE;
    case LineShape::kHorizontalDown:
      return WACS_TTEE;
    case LineShape::kHorizontalUp:
      return WACS_BTEE;
    case LineShape::kCross:
      return WACS_PLUS;
    case LineShape::kShade:
      return WACS_CKBOARD;
    case LineShape::kBlock:
      return WACS_BLOCK;
    case LineShape::kNone:
      break;
  }
  return nullptr;
}

constexpr std::string_view kSizeNotice = "Please enlarge the terminal to 80x25 (it is ";

using Clock = KeyDecoder::Clock;

}  // namespace

std::optional<std::string> TerminalRefusal() {
  const std::string advice = "; start maskfield from an interactive terminal";
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal" + advice;
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal" + advice;
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    return std::string("TERM is not set, so the terminal's type is unknown");
  }
  int status = 0;
  if (setupterm(type, STDOUT_FILENO, &status) != OK) {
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
  void PrepareGlyphs();

  void Present(const ScreenModel& screen);
  void DrawRow(const ScreenModel& screen, int row, int width);
  void DrawNotice(int row, int width);
  // Sends the cursor's visibility again, for a terminal that others have used meanwhile.
  void ResyncCursor();
  short PairFor(const TerminalStyle& style);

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
  void RepaintLater();

  TerminalOptions options;
  bool active = false;
  bool given_back = false;  // stopped by Ctrl-Z and not yet taken back
  SCREEN* screen = nullptr;
  FILE* out = nullptr;
  FILE* in = nullptr;
  termios original_modes{};
  bool have_original_modes = false;
  std::array<int, 2> signal_pipe{-1, -1};  // read end, write end
  std::array<struct sigaction, kForwardedSignals.size()> previous_forwarded{};
  std::array<struct sigaction, kCrashSignals.size()> previous_crash{};
  std::array<bool, kForwardedSignals.size()> forwarded{};

  KeyDecoder decoder;

  // What each screen code is drawn as: a character and the attributes it needs (the line set).
  struct GlyphCell {
    wchar_t character = L' ';
    attr_t attributes = A_NORMAL;
  };
  std::array<GlyphCell, 256> glyphs{};
  ColourDepth depth = ColourDepth::kNone;
  std::array<short, 16 * 8> pairs{};  // by fore * 8 + back; 0 when not yet made
  short next_pair = 1;

  ScreenModel last{};
  bool have_last = false;
  bool repaint_all = true;

  // The cursor as the terminal last showed it.
  std::string cursor_style;          // Ss: sets the cursor's shape, "" when the terminal has none
  std::string cursor_reset;          // Se: the terminal's own shape back
  std::optional<bool> cursor_shown;  // unknown at the start
  std::optional<CursorShape> shape_sent;
  bool styled_cursor = false;  // a shape was sent and must be taken back at the end
};

void TerminalBackend::Impl::Start() {
  if (tcgetattr(options.input_fd, &original_modes) == 0) have_original_modes = true;
  if (options.handle_signals) InstallSignals();

  // Curses writes and reads through streams of its own, on copies of the descriptors.
  out = fdopen(dup(options.output_fd), "w");
  in = fdopen(dup(options.input_fd), "r");
  if (out == nullptr || in == nullptr) {
    if (out != nullptr) std::fclose(out);
    if (in != nullptr) std::fclose(in);
    RemoveSignals();
    throw std::runtime_error("cannot open the terminal");
  }
  // Exported LINES and COLUMNS must not freeze the size: the terminal says how big it is.
  use_env(FALSE);
  use_tioctl(TRUE);
  screen = newterm(nullptr, out, in);
  if (screen == nullptr) {
    std::fclose(out);
    std::fclose(in);
    RemoveSignals();
    throw std::runtime_error("curses cannot start on this terminal");
  }
  active = true;

  // Keys come byte by byte, unechoed, with CR as it is; Ctrl-C and Ctrl-Z still signal. Flow
  // control (Ctrl-S) and the extended line discipline (Ctrl-V, Ctrl-O) are switched off, and
  // curses keeps that as the program's mode.
  cbreak();
  noecho();
  nonl();
  termios modes{};
  if (tcgetattr(options.input_fd, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
    tcsetattr(options.input_fd, TCSADRAIN, &modes);
  }
  def_prog_mode();
  // Pending input must not cut a screen update short: keys are read only between updates.
  typeahead(-1);
  scrollok(stdscr, FALSE);

  // COLORS is known once colours are started.
  if (has_colors() && start_color() == OK && COLORS >= 8) {
    // Pair 0 is light grey on black, whatever the user's theme.
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    depth = COLORS >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
  }
  cursor_style = RawCapability("Ss");
  cursor_reset = Capability("Se");
  PrepareGlyphs();
  PrepareEmergencyRestore();
}

void TerminalBackend::Impl::PrepareGlyphs() {
  const bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = Cp437Glyph(static_cast<unsigned char>(code));
    GlyphCell& cell = glyphs[code];
    const wchar_t unicode_character = static_cast<wchar_t>(glyph.unicode);
    if (unicode && wcwidth(unicode_character) == 1) {
      cell.character = unicode_character;
      continue;
    }
    cell.character = static_cast<wchar_t>(glyph.ascii);
    if (const cchar_t* line = LineCharacter(glyph.line)) {
      // Outside Unicode the terminal's own line set draws the boxes (single lines for double).
      wchar_t characters[CCHARW_MAX + 1] = {};
      attr_t attributes = A_NORMAL;
      short pair = 0;
      if (getcchar(line, characters, &attributes, &pair, nullptr) != ERR && characters[0] != 0) {
        cell.character = characters[0];
        cell.attributes = attributes & A_ALTCHARSET;
      }
    }
  }
}

void TerminalBackend::Impl::PrepareEmergencyRestore() {
  if (!options.handle_signals) return;
  std::string restore =
      Capability("sgr0") + Capability("cnorm") + cursor_reset + Capability("rmcup");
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
    if (styled_cursor && !cursor_reset.empty()) WriteAll(options.output_fd, cursor_reset);
    // endwin puts back the colours, the cursor, the shell's modes and its screen.
    endwin();
    if (have_original_modes) tcsetattr(options.input_fd, TCSADRAIN, &original_modes);
    sigaction(SIGTTOU, &previous, nullptr);
  }
  delscreen(screen);
  screen = nullptr;
  std::fclose(out);
  std::fclose(in);
  out = in = nullptr;
  RemoveSignals();
}

void TerminalBackend::Impl::Present(const ScreenModel& model) {
  if (!active) return;
  const int terminal_rows = LINES;
  const int terminal_columns = COLS;
  const bool too_small = terminal_rows < kRows || terminal_columns < kColumns;
  // On a small terminal the last row that fits carries the notice instead of the screen.
  const int notice_row = std::min(terminal_rows, kRows + 1) - 1;
  const int visible_rows = too_small ? notice_row : kRows;
  const int width = std::min(terminal_columns, kColumns);
  const bool full = repaint_all || !have_last;
  // At the pending position (column 81) the cursor shows in column 80.
  const int cursor_row = model.cursor.row - 1;
  const int cursor_column = std::min(model.cursor.column, kColumns) - 1;
  const bool cursor_fits = cursor_row < visible_rows && cursor_column < terminal_columns;
  const bool show_cursor = model.cursor.visible && cursor_fits;

  // A cursor to hide goes away before the screen changes under it.
  if (!show_cursor && cursor_shown != false) {
    curs_set(0);
    cursor_shown = false;
  }
  if (full) werase(stdscr);
  for (int row = 0; row < std::min(visible_rows, kRows); ++row) {
    const auto first = model.cells.begin() + row * kColumns;
    if (full || !std::equal(first, first + kColumns, last.cells.begin() + row * kColumns)) {
      DrawRow(model, row, width);
    }
  }
  if (too_small) DrawNotice(notice_row, terminal_columns);
  // A hidden cursor may stay wherever the update leaves it: moving it would cost bytes.
  leaveok(stdscr, show_cursor ? FALSE : TRUE);
  if (show_cursor) wmove(stdscr, cursor_row, cursor_column);
  wnoutrefresh(stdscr);
  doupdate();

  // A cursor to show appears once it is in place, and its shape goes out after the update, so
  // that it reaches the terminal after curses' own cursor strings (which can reset it).
  if (show_cursor) {
    const CursorShape shape = ShapeFor(model.cursor.start, model.cursor.stop);
    const bool newly_shown = cursor_shown != true;
    if (newly_shown) {
      // Without a shape capability the visibility levels tell a line from a block.
      const int level = !cursor_style.empty() || shape == CursorShape::kUnderline ? 1 : 2;
      if (curs_set(level) == ERR && level == 2) curs_set(1);
      cursor_shown = true;
    }
    if (!cursor_style.empty() && (newly_shown || full || shape_sent != shape)) {
      if (const char* style = tiparm(cursor_style.c_str(), CursorStyleCode(shape))) {
        WriteAll(options.output_fd, style);
      }
      shape_sent = shape;
      styled_cursor = true;
    }
  }

  last = model;
  have_last = true;
  repaint_all = false;
}

void TerminalBackend::Impl::DrawRow(const ScreenModel& model, int row, int width) {
  std::array<cchar_t, kColumns> line{};
  for (int column = 0; column < width; ++column) {
    const Cell& cell = model.cells[row * kColumns + column];
    const GlyphCell& glyph = glyphs[cell.code];
    const TerminalStyle style = StyleFor(cell, depth);
    attr_t attributes = glyph.attributes;
    if (style.bold) attributes |= A_BOLD;
    if (style.blink) attributes |= A_BLINK;
    if (style.reverse) attributes |= A_REVERSE;
    const wchar_t characters[2] = {glyph.character, L'\0'};
    setcchar(&line[column], characters, attributes, PairFor(style), nullptr);
  }
  // Adds the cells as they are: no wrapping, no moving, no control characters expanded.
  mvwadd_wchnstr(stdscr, row, 0, line.data(), width);
}

void TerminalBackend::Impl::DrawNotice(int row, int width) {
  std::string text =
      std::string(kSizeNotice) + std::to_string(COLS) + "x" + std::to_string(LINES) + ")";
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width - static_cast<int>(text.size())) / 2, ' ');
  }
  text.resize(static_cast<std::size_t>(width), ' ');
  std::array<cchar_t, 512> line{};
  const int length = std::min(width, static_cast<int>(line.size()));
  for (int column = 0; column < length; ++column) {
    const wchar_t characters[2] = {static_cast<wchar_t>(text[column]), L'\0'};
    setcchar(&line[column], characters, A_REVERSE, 0, nullptr);
  }
  mvwadd_wchnstr(stdscr, row, 0, line.data(), length);
}

short TerminalBackend::Impl::PairFor(const TerminalStyle& style) {
  if (depth == ColourDepth::kNone) return 0;
  if (style.fore == COLOR_WHITE && style.back == COLOR_BLACK) return 0;
  short& pair = pairs[static_cast<std::size_t>(style.fore * 8 + style.back)];
  if (pair == 0 && next_pair < COLOR_PAIRS && next_pair < 256) {
    if (init_pair(next_pair, static_cast<short>(style.fore), static_cast<short>(style.back)) ==
        OK) {
      pair = next_pair++;
    }
  }
  return pair;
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
    // its own modes back meanwhile.
    reset_prog_mode();
    ResyncCursor();
    refit = true;
  }
  if (refit) Refit();
}

void TerminalBackend::Impl::Suspend() {
  if (styled_cursor && !cursor_reset.empty()) WriteAll(options.output_fd, cursor_reset);
  endwin();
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
  // The next update takes the screen and the cursor back as curses left them; the shape must
  // follow.
  reset_prog_mode();
  given_back = false;
  shape_sent.reset();
}

void TerminalBackend::Impl::ResyncCursor() {
  // Curses sends a visibility only when it changes: step away from it and back.
  const int level = curs_set(0);
  if (level == 0) {
    curs_set(1);
    curs_set(0);
  } else if (level != ERR) {
    curs_set(level);
  }
  shape_sent.reset();
}

void TerminalBackend::Impl::Refit() {
  winsize size{};
  if (ioctl(options.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  RepaintLater();
}

void TerminalBackend::Impl::RepaintLater() {
  clearok(curscr, TRUE);
  repaint_all = true;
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
  if (impl_->active) beep();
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
