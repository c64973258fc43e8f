/*
 * Connects the plain prompt to real file descriptors. RunPlainHere chooses them: standard input
 * with standard error when input is not a terminal and was not taken already, otherwise /dev/tty
 * for both directions. It wraps the pair in a LineConversation, and RunPlain asks and answers
 * through that object, whose one deadline spans the conversation.
 */
#include "plain_terminal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

#include <maskfield/terminal/line_input.hpp>

namespace maskfield::prompt {

namespace {

class LineConversation final : public PlainConversation {
 public:
  LineConversation(int input_fd, int output_fd, std::optional<std::chrono::milliseconds> limit)
      : input_(input_fd), output_fd_(output_fd) {
    // Fixed at construction, so a limit of 30 seconds covers all the answers together rather than
    // starting again at each question.
    if (limit) deadline_ = std::chrono::steady_clock::now() + *limit;
  }

  Answer ReadAnswer(bool secret) override {
    const LineInput::Read read = input_.ReadLine(!secret, deadline_);
    switch (read.status) {
      case LineInput::Status::Line:
        return {Status::kLine, read.text};
      case LineInput::Status::TimedOut:
        return {Status::kTimedOut};
      case LineInput::Status::Signal:
        return {Status::kSignal, "", read.signal};
      case LineInput::Status::End:
        break;
    }
    return {Status::kEnd};
  }

  void Write(std::string_view text) override {
    while (!text.empty()) {
      const ssize_t written = write(output_fd_, text.data(), text.size());
      // Interrupted before a byte went out: text is unchanged, so the same bytes are tried again.
      // A short write goes on from where it stopped.
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;  // the user's terminal is gone; the answers decide the end
      text.remove_prefix(std::size_t(written));
    }
  }

 private:
  LineInput input_;
  int output_fd_;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
};

// Today in the local time zone, as the drawn prompt's terminal gives it.
Date LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {2000, 1, 1};
  // tm_year counts from 1900 and tm_mon from 0: 124 and 2 mean March 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

PlainRun RunPlainHere(const PromptRequest& request) {
  std::optional<std::chrono::milliseconds> limit;
  // Zero or less leaves the limit empty, which means no deadline; 1.5 becomes 1500 ms.
  if (request.timeout_seconds > 0) {
    limit = std::chrono::milliseconds(std::llround(request.timeout_seconds * 1000));
  }
  if (isatty(STDIN_FILENO) != 1 && !request.standard_input_taken) {
    LineConversation piped(STDIN_FILENO, STDERR_FILENO, limit);
    return {RunPlain(request, piped, false, LocalToday())};
  }
  // The controlling terminal itself, so that standard output carries the result alone.
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return {.no_terminal = true};
  LineConversation asked(tty, tty, limit);
  PlainRun run{RunPlain(request, asked, true, LocalToday())};
  close(tty);
  return run;
}

}  // namespace maskfield::prompt
