#include <maskfield/terminal/internal/job_control.hpp>

#include <poll.h>

#include <csignal>

#include <maskfield/terminal/internal/tty.hpp>

namespace maskfield {

namespace {

// How long a program continued in the background sleeps between looks at the terminal when it
// cannot be stopped until it is in the foreground.
constexpr int kForegroundPollMs = 100;

bool Has(const std::string& arrived, int signal) {
  return arrived.find(static_cast<char>(signal)) != std::string::npos;
}

}  // namespace

bool JobControl::Serve(std::string arrived) {
  bool refit = false;
  bool continued = false;
  while (!arrived.empty()) {
    TerminalLink::ThrowIfEnding(arrived);
    refit = refit || Has(arrived, SIGWINCH);
    continued = continued || Has(arrived, SIGCONT);
    if (!Has(arrived, SIGTSTP)) break;
    Suspend();
    // What came while the program was stopped is looked at before the terminal is taken back,
    // so that a signal to end (kill %1, a SIGTERM before fg) ends it without touching the
    // shell's terminal. The continue that ended the stop needs nothing more.
    arrived = link_.TakeSignals();
    std::erase(arrived, static_cast<char>(SIGCONT));
    continued = false;
    refit = true;
  }
  if (given_back_) {
    WaitForForeground();
    given_back_ = false;
    terminal_.Retake();
  } else if (continued) {
    WaitForForeground();
    terminal_.Refresh();
    refit = true;
  }
  return refit;
}

void JobControl::Suspend() {
  terminal_.Release();
  given_back_ = true;
  // A parent that stopped first may be continued already, and us with it (fg at once): then
  // stopping now would leave us stopped under a running parent, for good.
  const std::string arrived = link_.TakeSignals();
  link_.Keep(arrived);
  if (Has(arrived, SIGCONT)) return;
  SignalRelay::StopLikeDefault();
}

void JobControl::WaitForForeground() {
  while (!InForeground(link_.input_fd())) {
    // Continued in the background (bg): stopped by SIGTTOU's default action until fg, where it
    // has that; else it looks again now and then.
    const std::string arrived = link_.TakeSignals();
    TerminalLink::ThrowIfEnding(arrived);
    link_.Keep(arrived);
    struct sigaction ttou {};
    sigaction(SIGTTOU, nullptr, &ttou);
    if (ttou.sa_handler == SIG_DFL) raise(SIGTTOU);
    if (InForeground(link_.input_fd())) break;
    pollfd wake{link_.signals().read_fd(), POLLIN, 0};
    poll(&wake, link_.signals().installed() ? 1 : 0, kForegroundPollMs);
  }
}

}  // namespace maskfield
