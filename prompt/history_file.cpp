/*
 * Loads a history file into memory as a list of lines and saves a changed list by replacing the
 * file. An addition runs read, reorder and trim, then write, and keeps no state between calls.
 * Faults come back as message text, not as exceptions of this code's own.
 */
#include <maskfield/prompt/history_file.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <maskfield/console/utf8.hpp>

namespace maskfield::prompt {

namespace {

std::string Failure(const std::filesystem::path& file, std::string_view what, int error) {
  return "the history " + VisibleText(file.string()) + " " + std::string(what) + ": " +
         std::strerror(error);
}

// Writes all of `text` to `fd`; false with errno set when it cannot.
bool WriteAll(int fd, std::string_view text) {
  // One write may take fewer bytes than asked, so the loop goes on with what is left.
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(std::size_t(written));
  }
  return true;
}

}  // namespace

HistoryRead ReadHistory(const std::filesystem::path& file) {
  HistoryRead read;
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) read.fault = Failure(file, "cannot be read", errno);
    return read;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      read.fault = Failure(file, "cannot be read", errno);
      close(fd);
      return read;
    }
    text.append(buffer, std::size_t(got));
  }
  close(fd);
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline still counts; start then passes the end and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) read.entries.push_back(std::move(line));
    start = end + 1;
  }
  return read;
}

std::vector<std::string> WithNewest(std::vector<std::string> entries, std::string_view value,
                                    std::size_t limit) {
  // With limit 3, a b c plus a gives b c a, while a b c plus d drops a and gives b c d.
  std::erase(entries, value);
  entries.emplace_back(value);
  if (entries.size() > limit) entries.erase(entries.begin(), entries.end() - long(limit));
  return entries;
}

std::optional<std::string> AddToHistory(const std::filesystem::path& file, std::string_view value) {
  HistoryRead read = ReadHistory(file);
  // Going on after a failed read would replace the old entries with this value alone.
  if (read.fault) return read.fault;
  std::string text;
  for (const std::string& entry : WithNewest(std::move(read.entries), value)) {
    text += entry;
    text += '\n';
  }
  // mkstemp creates the file with mode 0600, beside the history so that the rename stays on one
  // file system.
  std::string temporary = file.string() + ".XXXXXX";
  // mkstemp fills in the X's in place, so temporary then names the file to rename or unlink.
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return Failure(file, "cannot be written", errno);
  // The data is flushed before the rename, so the history's name is not given to unwritten
  // contents.
  if (!WriteAll(fd, text) || fsync(fd) != 0) {
    // Saved first, since close and unlink may change errno.
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    return Failure(file, "cannot be written", error);
  }
  if (close(fd) != 0 || rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    return Failure(file, "cannot be written", error);
  }
  return std::nullopt;
}

}  // namespace maskfield::prompt
