#pragma once
// The terminfo database: what the terminal of TERM can do, as the renderer needs it. Only
// terminfo.cpp includes the terminfo header, whose capability macros have short names (lines,
// columns, bell ...) that must not reach other code.

#include <string>

#include <maskfield/terminal/internal/terminal_renderer.hpp>

// The terminfo layer's description of a terminal.
struct term;

namespace maskfield {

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
  // A capability without parameters, ready to be written, or "" when the terminal has none.
  std::string Capability(const char* name) const;

 private:
  ::term* terminal_ = nullptr;
};

}  // namespace maskfield
