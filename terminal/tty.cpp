/*
 * Refills closed standard descriptors, opens a second output on the same terminal, finds cursor
 * reports in raw input and switches terminal modes. TerminalModes::Read has to come before the two
 * setters, which use the descriptor it saved and do nothing when the modes could not be read.
 * TtouIgnored spans a scope in which a background process can change modes without being stopped.
 */
#include <maskfield/terminal/internal/tty.hpp>
#include <maskfield/terminal/standard_streams.hpp>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace maskfield {

ClosedStreams HoldStandardStreams() {
  ClosedStreams closed;
  bool* const flags[] = {&closed.input, &closed.output, &closed.error};
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    *flags[fd] = true;
    // The lowest free number is this one, those below it being open already.
    const int held = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    // The numbers differ when a lower one could not be filled: if the open for 0 failed, the one
    // for 1 can return 0, which is then moved up.
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
  return closed;
}

bool InForeground(int fd) {
  const pid_t group = tcgetpgrp(fd);
  return group < 0 || group == getpgrp();
}

int OpenOwnOutput(int fd) {
  struct stat shared {};
  if (fstat(fd, &shared) != 0 || !S_ISCHR(shared.st_mode)) return -1;
  char name[256];
  const std::string by_number = "/proc/self/fd/" + std::to_string(fd);
  const char* by_name = ttyname_r(fd, name, sizeof name) == 0 ? name : nullptr;
  for (const char* path : {by_name, by_number.c_str()}) {
    if (path == nullptr) continue;
    // A new open has its own status flags, so O_NONBLOCK here leaves the shared descriptor
    // blocking.
    const int own = open(path, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (own < 0) continue;
    struct stat opened {};
    if (fstat(own, &opened) == 0 && opened.st_rdev == shared.st_rdev) return own;
    close(own);
  }
  return -1;
}

// In "x\x1b[12;40R" the report has row 12, column 40, begin 1 and end 9, one past the R.
std::optional<CursorReport> FindCursorReport(std::string_view bytes) {
  for (std::size_t start = bytes.find("\x1b["); start != std::string_view::npos;
       start = bytes.find("\x1b[", start + 1)) {
    CursorReport report;
    report.begin = start;
    std::size_t i = start + 2;
    int* number = &report.row;
    bool digits = false;
    for (; i < bytes.size(); ++i) {
      const char c = bytes[i];
      // A number that has reached 10000 takes no more digits, so a long run ends the match instead
      // of overflowing.
      if (c >= '0' && c <= '9' && *number < 10000) {
        *number = *number * 10 + (c - '0');
        digits = true;
      } else if (c == ';' && number == &report.row && digits) {
        number = &report.column;
        digits = false;
      } else {
        break;
      }
    }
    if (i < bytes.size() && bytes[i] == 'R' && number == &report.column && digits) {
      report.end = i + 1;
      return report;
    }
  }
  return std::nullopt;
}

void TerminalModes::Read(int fd) {
  fd_ = fd;
  known_ = tcgetattr(fd, &original_) == 0;
  program_ = original_;
  program_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  // Without ICRNL Enter arrives as \r, and without IXON Ctrl-S and Ctrl-Q arrive as keys.
  program_.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  program_.c_cc[VMIN] = 1;
  program_.c_cc[VTIME] = 0;
}

void TerminalModes::SetProgram() const {
  if (known_) tcsetattr(fd_, TCSADRAIN, &program_);
}

void TerminalModes::SetOriginal(bool drain) const {
  // TCSADRAIN waits until written output has been sent; TCSANOW does not wait.
  if (known_) tcsetattr(fd_, drain ? TCSADRAIN : TCSANOW, &original_);
}

TtouIgnored::TtouIgnored() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGTTOU, &ignore, &previous_);
}

TtouIgnored::~TtouIgnored() {
  sigaction(SIGTTOU, &previous_, nullptr);
}

}  // namespace maskfield
