#include <maskfield/terminal/internal/terminfo.hpp>

#include <langinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <maskfield/console/utf8.hpp>
#include <maskfield/terminal/terminal_backend.hpp>

namespace maskfield {

namespace {

// Read from the terminfo layer below, where its header is included: its capability macros have
// short names (clear_screen, columns, bell ...) that would otherwise replace this file's words.
bool Flag(const char* name);
int Number(const char* name);
std::function<std::string(int)> OneParameter(const char* name);
std::function<std::string(int, int)> TwoParameters(const char* name);

// xterm's modes for pasted text and for mouse reports in the SGR form: presses and releases.
constexpr const char* kPasteOn = "\x1b[?2004h";
constexpr const char* kPasteOff = "\x1b[?2004l";
constexpr const char* kClicksOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* kClicksOff = "\x1b[?1006l\x1b[?1000l";

}  // namespace

InputModes Terminfo::ReadInputModes(bool pastes) const {
  InputModes modes;
  // A terminal with an xterm-like mouse has xterm's private modes, whether or not its entry
  // names the paste ones.
  const bool has_mouse = !Capability("kmous").empty();
  if (has_mouse) {
    modes.clicks_on = kClicksOn;
    modes.clicks_off = kClicksOff;
  }
  if (pastes) {
    modes.paste_on = Capability("BE");
    modes.paste_off = Capability("BD");
    if ((modes.paste_on.empty() || modes.paste_off.empty()) && has_mouse) {
      modes.paste_on = kPasteOn;
      modes.paste_off = kPasteOff;
    }
  }
  return modes;
}

TerminalCapabilities Terminfo::ReadCapabilities() const {
  TerminalCapabilities caps;
  caps.clear_screen = Capability("clear");
  caps.exit_attributes = Capability("sgr0");
  caps.enter_bold = Capability("bold");
  caps.enter_blink = Capability("blink");
  caps.enter_reverse = Capability("rev");
  caps.enter_underline = Capability("smul");
  caps.enter_dim = Capability("dim");
  caps.enter_italic = Capability("sitm");
  caps.original_pair = Capability("op");
  caps.enter_line_set = Capability("smacs");
  caps.exit_line_set = Capability("rmacs");
  caps.enable_line_set = Capability("enacs");
  caps.line_set_pairs = Capability("acsc");
  caps.cursor_invisible = Capability("civis");
  caps.cursor_normal = Capability("cnorm");
  caps.cursor_very_visible = Capability("cvvis");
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
  caps.cursor_up_by = OneParameter("cuu");
  caps.cursor_down_by = OneParameter("cud");
  caps.set_cursor_style = OneParameter("Ss");
  caps.set_foreground = OneParameter("setaf");
  caps.set_background = OneParameter("setab");
  caps.cursor_address = TwoParameters("cup");
  const int colours = Number("colors");
  if (caps.set_foreground && caps.set_background && colours >= 8) {
    caps.depth = colours >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
  }
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
    caps.shows_unicode = [](char32_t c) { return wcwidth(static_cast<wchar_t>(c)) == 1; };
  }
  return caps;
}

}  // namespace maskfield

// Last, so that its macros reach nothing above.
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

bool Flag(const char* name) {
  return tigetflag(name) > 0;
}

int Number(const char* name) {
  return tigetnum(name);
}

std::function<std::string(int)> OneParameter(const char* name) {
  const char* value = RawCapability(name);
  if (value == nullptr) return {};
  return [format = std::string(value)](int parameter) {
    const char* text = tiparm(format.c_str(), parameter);
    return text == nullptr ? std::string() : WithoutPadding(text);
  };
}

std::function<std::string(int, int)> TwoParameters(const char* name) {
  const char* value = RawCapability(name);
  if (value == nullptr) return {};
  return [format = std::string(value)](int first, int second) {
    const char* text = tiparm(format.c_str(), first, second);
    return text == nullptr ? std::string() : WithoutPadding(text);
  };
}

}  // namespace

namespace {

// The description that the last check of a terminal loaded, kept for the backend that follows
// it, so that the program reads the terminal's description once: the descriptor and the type
// it was loaded for.
::term* g_checked = nullptr;
int g_checked_fd = -1;
std::string g_checked_type;

}  // namespace

Terminfo::Terminfo(int fd) {
  const char* type = std::getenv("TERM");
  if (g_checked != nullptr && fd == g_checked_fd && type != nullptr && g_checked_type == type) {
    terminal_ = std::exchange(g_checked, nullptr);
    set_curterm(terminal_);
    return;
  }
  int status = 0;
  if (setupterm(nullptr, fd, &status) == 0) terminal_ = cur_term;
}

Terminfo::~Terminfo() {
  if (terminal_ != nullptr) del_curterm(terminal_);
}

std::string Terminfo::Capability(const char* name) const {
  const char* value = RawCapability(name);
  return value == nullptr ? "" : WithoutPadding(value);
}

namespace {

// Why TERM does not describe a terminal that the program can draw on, or nothing.
std::optional<std::string> TerminalTypeRefusal(int fd) {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    return std::string("TERM is not set, so the terminal's type is unknown");
  }
  int status = 0;
  if (setupterm(type, fd, &status) != 0) {
    return "the terminal type '" + VisibleText(type) + "' (TERM) is not known here";
  }
  if (RawCapability("cup") == nullptr) {
    del_curterm(cur_term);
    return "the terminal type '" + VisibleText(type) + "' (TERM) cannot place the cursor";
  }
  // Kept for the backend that takes this terminal next.
  if (g_checked != nullptr && g_checked != cur_term) del_curterm(g_checked);
  g_checked = cur_term;
  g_checked_fd = fd;
  g_checked_type = type;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TerminalRefusal() {
  // Short enough that the whole line fits on an 80-column terminal.
  const std::string advice = "; run it in an interactive terminal";
  if (!isatty(STDIN_FILENO)) return "standard input is not a terminal" + advice;
  if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal" + advice;
  return TerminalTypeRefusal(STDOUT_FILENO);
}

std::optional<std::string> TerminalRefusal(int fd) {
  if (!isatty(fd))
    return std::string("there is no terminal to talk to; run it in an interactive terminal");
  return TerminalTypeRefusal(fd);
}

}  // namespace maskfield
