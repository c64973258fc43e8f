#include <maskfield/terminal/internal/signal_relay.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <maskfield/terminal/terminal_backend.hpp>

namespace maskfield {

namespace {

volatile sig_atomic_t g_signal_pipe_write = -1;
// What the handlers that cannot wait need, prepared while the terminal is taken over. The
// length is set to 0 while the text changes, so that a handler never writes half of two texts.
char g_crash_restore[1024];
volatile sig_atomic_t g_crash_restore_length = 0;
volatile sig_atomic_t g_crash_fd = -1;
volatile sig_atomic_t g_modes_fd = -1;
termios g_saved_modes{};
volatile sig_atomic_t g_have_saved_modes = 0;

extern "C" void RelaySignal(int signal) {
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
  // soon as this handler returns. The output may be one that takes nothing now: the restore
  // string is never waited for.
  // When the terminal takes nothing (nobody reads it), what waits to go out is dropped to make
  // room: it is a screen that nobody will see now. CAN ends any escape sequence cut off there.
  const auto length = static_cast<std::size_t>(g_crash_restore_length);
  if (length > 0 && write(g_crash_fd, g_crash_restore, length) != static_cast<ssize_t>(length)) {
    tcflush(g_crash_fd, TCOFLUSH);
    [[maybe_unused]] ssize_t cancel = write(g_crash_fd, "\x18", 1);
    [[maybe_unused]] ssize_t written = write(g_crash_fd, g_crash_restore, length);
  }
  if (g_have_saved_modes) tcsetattr(g_modes_fd, TCSANOW, &g_saved_modes);
  raise(signal);
}

}  // namespace

SignalRelay::Kind SignalRelay::KindOf(int signal) {
  switch (signal) {
    case SIGINT:
    case SIGTERM:
    case SIGHUP:
    case SIGQUIT:
    case SIGTSTP:
    case SIGCONT:
    case SIGWINCH:
      return Kind::Relayed;
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGABRT:
      return Kind::AtOnce;
    // A trap or a refused system call comes back at once if its handler returns; a CPU or file
    // size limit may be reached far from any wait for a key.
    case SIGTRAP:
    case SIGSYS:
    case SIGXCPU:
    case SIGXFSZ:
      return Kind::AtOnceIfDefault;
    case SIGPIPE:
    case SIGUSR1:
    case SIGUSR2:
    case SIGALRM:
    case SIGVTALRM:
    case SIGPROF:
    case SIGIO:
#ifdef SIGPWR
    case SIGPWR:
#endif
#ifdef SIGSTKFLT
    case SIGSTKFLT:
#endif
      return Kind::RelayedIfDefault;
    default:
      // The real-time signals end the program by default too.
      if (signal >= SIGRTMIN && signal <= SIGRTMAX) return Kind::RelayedIfDefault;
      return Kind::None;
  }
}

bool SignalRelay::IsTermination(int signal) {
  const Kind kind = KindOf(signal);
  return (kind == Kind::Relayed || kind == Kind::RelayedIfDefault) && signal != SIGTSTP &&
         signal != SIGCONT && signal != SIGWINCH;
}

void SignalRelay::Install() {
  if (pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    pipe_ = {-1, -1};
    return;
  }
  g_signal_pipe_write = pipe_[1];
  // The handlers that cannot wait run on a stack of their own, so that they also run when the
  // program's stack has overflowed. A stack set up before (by a sanitizer, say) is kept.
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    crash_stack_ = std::make_unique<char[]>(kCrashStackSize);
    stack_t ours{};
    ours.ss_sp = crash_stack_.get();
    ours.ss_size = kCrashStackSize;
    if (sigaltstack(&ours, nullptr) != 0) crash_stack_.reset();
  }
  for (int signal = 1; signal < kSignals && signal <= SIGRTMAX; ++signal) {
    const Kind kind = KindOf(signal);
    if (kind == Kind::None) continue;
    struct sigaction& previous = previous_[static_cast<std::size_t>(signal)];
    if (sigaction(signal, nullptr, &previous) != 0) continue;
    const bool handled = (previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL;
    const bool ignored = (previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN;
    const bool if_default = kind == Kind::RelayedIfDefault || kind == Kind::AtOnceIfDefault;
    const bool at_once = kind == Kind::AtOnce || kind == Kind::AtOnceIfDefault;
    // A signal ignored stays ignored (except a crash, which cannot be); one the program handles
    // itself stays its own where that is allowed.
    if ((ignored && !at_once) || (if_default && handled)) continue;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (at_once) {
      action.sa_handler = RestoreAndCrash;
      action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    } else {
      action.sa_handler = RelaySignal;
      action.sa_flags = SA_RESTART;
    }
    if (sigaction(signal, &action, nullptr) == 0) taken_[static_cast<std::size_t>(signal)] = true;
  }
}

void SignalRelay::Remove() {
  if (pipe_[0] < 0) return;
  g_crash_restore_length = 0;
  g_have_saved_modes = 0;
  for (int signal = 1; signal < kSignals; ++signal) {
    const auto i = static_cast<std::size_t>(signal);
    if (taken_[i]) sigaction(signal, &previous_[i], nullptr);
    taken_[i] = false;
  }
  g_signal_pipe_write = -1;
  if (crash_stack_) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    crash_stack_.reset();
  }
  close(pipe_[0]);
  close(pipe_[1]);
  pipe_ = {-1, -1};
}

std::string SignalRelay::Take() {
  std::string signals;
  if (pipe_[0] < 0) return signals;
  char buffer[64];
  ssize_t count;
  while ((count = read(pipe_[0], buffer, sizeof buffer)) > 0) {
    signals.append(buffer, static_cast<std::size_t>(count));
  }
  return signals;
}

void SignalRelay::PrepareCrashRestore(std::string_view restore, int output_fd, int modes_fd,
                                      const termios* modes) {
  if (pipe_[0] < 0) return;
  if (restore.size() > sizeof g_crash_restore) restore = {};
  g_crash_restore_length = 0;
  g_have_saved_modes = 0;
  std::memcpy(g_crash_restore, restore.data(), restore.size());
  g_crash_fd = output_fd;
  g_modes_fd = modes_fd;
  if (modes != nullptr) g_saved_modes = *modes;
  g_have_saved_modes = modes != nullptr;
  g_crash_restore_length = static_cast<sig_atomic_t>(restore.size());
}

void SignalRelay::StopLikeDefault() {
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

}  // namespace maskfield
