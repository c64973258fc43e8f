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

volatile int g_signal_pipe_write = -1;
// What the crash handler needs, prepared while the terminal is taken over.
char g_crash_restore[512];
volatile std::size_t g_crash_restore_length = 0;
int g_crash_fd = -1;
int g_modes_fd = -1;
termios g_saved_modes{};
volatile bool g_have_saved_modes = false;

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
  // soon as this handler returns.
  if (g_crash_restore_length > 0) {
    [[maybe_unused]] ssize_t written = write(g_crash_fd, g_crash_restore, g_crash_restore_length);
  }
  if (g_have_saved_modes) tcsetattr(g_modes_fd, TCSANOW, &g_saved_modes);
  raise(signal);
}

}  // namespace

void SignalRelay::Install() {
  if (pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    pipe_ = {-1, -1};
    return;
  }
  g_signal_pipe_write = pipe_[1];
  for (std::size_t i = 0; i < kRelayed.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = RelaySignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(kRelayed[i], nullptr, &previous_relayed_[i]);
    if (previous_relayed_[i].sa_handler == SIG_IGN) continue;
    sigaction(kRelayed[i], &action, nullptr);
    relayed_[i] = true;
  }
  for (std::size_t i = 0; i < kCrash.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = RestoreAndCrash;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(kCrash[i], &action, &previous_crash_[i]);
  }
}

void SignalRelay::Remove() {
  if (pipe_[0] < 0) return;
  g_crash_restore_length = 0;
  g_have_saved_modes = false;
  for (std::size_t i = 0; i < kCrash.size(); ++i) {
    sigaction(kCrash[i], &previous_crash_[i], nullptr);
  }
  for (std::size_t i = 0; i < kRelayed.size(); ++i) {
    if (relayed_[i]) sigaction(kRelayed[i], &previous_relayed_[i], nullptr);
    relayed_[i] = false;
  }
  g_signal_pipe_write = -1;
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
  std::memcpy(g_crash_restore, restore.data(), restore.size());
  g_crash_fd = output_fd;
  g_modes_fd = modes_fd;
  if (modes != nullptr) g_saved_modes = *modes;
  g_have_saved_modes = modes != nullptr;
  g_crash_restore_length = restore.size();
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
