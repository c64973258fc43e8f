#include <maskfield/terminal/internal/signal_relay.hpp>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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

// The last resort: a timer whose signal ends the program from its handler when the program has
// not acted in time on a signal that ends it, or on a deadline of its own.
constexpr std::chrono::milliseconds kEndingGrace{250};
constexpr int kEndingTimer = 1, kDeadlineTimer = 2;  // told apart by the timer's value
volatile sig_atomic_t g_timer_signal = 0;            // 0: no timers
timer_t g_ending_timer{};
timer_t g_deadline_timer{};
volatile sig_atomic_t g_have_deadline = 0;
volatile sig_atomic_t g_pending_ending = 0;  // relayed, not yet acted on
// What the program says when its deadline ends it.
char g_deadline_error[256];
char g_deadline_output[64];
volatile sig_atomic_t g_deadline_error_length = 0;
volatile sig_atomic_t g_deadline_output_length = 0;
volatile sig_atomic_t g_deadline_exit_code = 0;

void Arm(timer_t timer, std::chrono::nanoseconds after) {
  itimerspec when{};
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(after);
  when.it_value.tv_sec = static_cast<time_t>(seconds.count());
  when.it_value.tv_nsec = static_cast<long>((after - seconds).count());
  if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
  timer_settime(timer, 0, &when, nullptr);
}

void Disarm(timer_t timer) {
  const itimerspec off{};
  timer_settime(timer, 0, &off, nullptr);
}

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Gives the terminal back from a handler. Only async-signal-safe calls here. The output may be
// one that takes nothing now: the restore string is never waited for. When the terminal takes
// nothing (nobody reads it), what waits to go out is dropped to make room: it is a screen that
// nobody will see now. CAN ends any escape sequence cut off there.
void RestoreNow() {
  const auto length = static_cast<std::size_t>(g_crash_restore_length);
  if (length > 0 && write(g_crash_fd, g_crash_restore, length) != static_cast<ssize_t>(length)) {
    tcflush(g_crash_fd, TCOFLUSH);
    [[maybe_unused]] ssize_t cancel = write(g_crash_fd, "\x18", 1);
    [[maybe_unused]] ssize_t written = write(g_crash_fd, g_crash_restore, length);
  }
  if (g_have_saved_modes) tcsetattr(g_modes_fd, TCSANOW, &g_saved_modes);
}

// Raises `signal` with its default action and unblocked, as if no handler of ours were there;
// `replaced` gets the action it took the place of. Only async-signal-safe calls here.
void RaiseByDefault(int signal, struct sigaction* replaced = nullptr) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal, &default_action, replaced);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

extern "C" void RelaySignal(int signal) {
  const int saved_errno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  if (g_signal_pipe_write >= 0) {
    [[maybe_unused]] ssize_t written = write(g_signal_pipe_write, &number, 1);
  }
  // The program is given a moment to act on it; a program busy elsewhere is ended from the
  // timer's handler.
  if (g_timer_signal != 0 && g_pending_ending == 0 && SignalRelay::IsTermination(signal)) {
    g_pending_ending = signal;
    Arm(g_ending_timer, kEndingGrace);
  }
  errno = saved_errno;
}

extern "C" void EndFromTimer(int signal, siginfo_t* info, void*) {
  if (info->si_code != SI_TIMER) {
    RelaySignal(signal);  // sent by someone: the signal's own meaning
    return;
  }
  if (info->si_value.sival_int == kEndingTimer && g_pending_ending != 0) {
    const int ending = g_pending_ending;
    RestoreNow();
    RaiseByDefault(ending);
    _exit(128 + ending);
  }
  if (info->si_value.sival_int == kDeadlineTimer && g_have_deadline) {
    RestoreNow();
    WriteAll(STDERR_FILENO, g_deadline_error, static_cast<std::size_t>(g_deadline_error_length));
    WriteAll(STDOUT_FILENO, g_deadline_output, static_cast<std::size_t>(g_deadline_output_length));
    _exit(g_deadline_exit_code);
  }
}

extern "C" void RestoreAndCrash(int signal) {
  // The handler was installed with SA_RESETHAND, so the signal raised again below takes its
  // default action (and a core dump where it makes one) as soon as this handler returns.
  RestoreNow();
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
    // Left unwritten until a crash needs it, so that its pages cost nothing before.
    crash_stack_ = std::make_unique_for_overwrite<char[]>(kCrashStackSize);
    stack_t ours{};
    ours.ss_sp = crash_stack_.get();
    ours.ss_size = kCrashStackSize;
    if (sigaltstack(&ours, nullptr) != 0) crash_stack_.reset();
  }
  int timer_signal = 0;
  // Every signal is held off while the handlers change, so that one that comes meanwhile reaches
  // the handler that is to keep it: each of ours goes in with one call, and the one before is
  // put back where it was to stay.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  // From the last, so that the timers take the highest real-time signal that is free.
  for (int signal = std::min(kSignals - 1, SIGRTMAX); signal >= 1; --signal) {
    const Kind kind = KindOf(signal);
    if (kind == Kind::None) continue;
    const bool if_default = kind == Kind::RelayedIfDefault || kind == Kind::AtOnceIfDefault;
    const bool at_once = kind == Kind::AtOnce || kind == Kind::AtOnceIfDefault;
    const bool for_timers =
        timer_signal == 0 && signal >= SIGRTMIN && kind == Kind::RelayedIfDefault;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    if (at_once) {
      action.sa_handler = RestoreAndCrash;
      action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    } else if (for_timers) {
      // Its own meaning stays when someone sends it: the handler tells the timers' apart.
      action.sa_sigaction = EndFromTimer;
      action.sa_flags = SA_RESTART | SA_SIGINFO;
    } else {
      action.sa_handler = RelaySignal;
      action.sa_flags = SA_RESTART;
    }
    struct sigaction& previous = previous_[static_cast<std::size_t>(signal)];
    if (sigaction(signal, &action, &previous) != 0) continue;
    const bool handled = (previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL;
    const bool ignored = (previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN;
    // A signal ignored stays ignored (except a crash, which cannot be); one the program handles
    // itself stays its own where that is allowed.
    if ((ignored && !at_once) || (if_default && handled)) {
      sigaction(signal, &previous, nullptr);
      continue;
    }
    taken_[static_cast<std::size_t>(signal)] = true;
    if (for_timers) timer_signal = signal;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (timer_signal != 0 && CreateTimer(timer_signal, kEndingTimer, &g_ending_timer)) {
    g_pending_ending = 0;
    g_timer_signal = timer_signal;
  }
}

bool SignalRelay::CreateTimer(int signal, int value, timer_t* timer) {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = signal;
  event.sigev_value.sival_int = value;
  return timer_create(CLOCK_MONOTONIC, &event, timer) == 0;
}

void SignalRelay::EndingTaken() {
  g_pending_ending = 0;
  if (g_timer_signal != 0) Disarm(g_ending_timer);
}

void SignalRelay::EndAt(std::chrono::steady_clock::time_point deadline, int exit_code,
                        std::string_view error, std::string_view output) {
  if (g_timer_signal == 0) return;
  if (!g_have_deadline && !CreateTimer(g_timer_signal, kDeadlineTimer, &g_deadline_timer)) return;
  g_have_deadline = 0;
  error = error.substr(0, sizeof g_deadline_error);
  output = output.substr(0, sizeof g_deadline_output);
  // An empty view may hold no pointer at all, which memcpy must not be given.
  if (!error.empty()) std::memcpy(g_deadline_error, error.data(), error.size());
  if (!output.empty()) std::memcpy(g_deadline_output, output.data(), output.size());
  g_deadline_error_length = static_cast<sig_atomic_t>(error.size());
  g_deadline_output_length = static_cast<sig_atomic_t>(output.size());
  g_deadline_exit_code = exit_code;
  g_have_deadline = 1;
  Arm(g_deadline_timer, std::max(deadline - std::chrono::steady_clock::now() + kEndingGrace,
                                 std::chrono::steady_clock::duration::zero()));
}

void SignalRelay::Remove() {
  if (pipe_[0] < 0) return;
  g_crash_restore_length = 0;
  g_have_saved_modes = 0;
  if (g_have_deadline) timer_delete(g_deadline_timer);
  g_have_deadline = 0;
  if (g_timer_signal != 0) timer_delete(g_ending_timer);
  g_timer_signal = 0;
  g_pending_ending = 0;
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
  RaiseByDefault(SIGTSTP, &ours);
  sigaction(SIGTSTP, &ours, nullptr);
}

void EndBySignal(int signal) {
  RaiseByDefault(signal);
  // A signal whose default action does not end the process: end as a shell reports a signal.
  std::_Exit(128 + signal);
}

}  // namespace maskfield
