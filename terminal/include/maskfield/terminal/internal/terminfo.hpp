#pragma once
// The terminfo database: what the terminal of TERM can do, as the renderer needs it. Only
// terminfo.cpp includes the terminfo header, whose capability macros have short names (lines,
// columns, bell ...) that must not reach other code.

#include <string>

#include <maskfield/terminal/internal/terminal_renderer.hpp>

// The terminfo layer's description of a terminal.
struct term;

namespace maskfield {

// The modes that turn on and off pasted text marked as such and mouse reports (presses and
// releases, in the SGR form); empty where the terminal has none.
struct InputModes {
  std::string paste_on, paste_off, clicks_on, clicks_off;
};

// The terminal description loaded for one backend; freed by its destructor.
class Terminfo {
 public:
  // Loads the description of TERM for the terminal on `fd`; loaded() tells whether it worked.
  explicit Terminfo(int fd);
  ~Terminfo();
  Terminfo(const Terminfo&) = delete;
  Terminfo& operator=(const Terminfo&) = delete;

  bool loaded() const { return terminal_ != nullptr; }
  // What the terminal can do, for the renderer.
  TerminalCapabilities ReadCapabilities() const;
  // The terminal's input modes; without `pastes`, none for pastes.
  InputModes ReadInputModes(bool pastes) const;
  // A capability without parameters, ready to be written, or "" when the terminal has none.
  std::string Capability(const char* name) const;

 private:
  ::term* terminal_ = nullptr;
};

}  // namespace maskfield
