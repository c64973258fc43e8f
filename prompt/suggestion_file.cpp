/*
 * Reads a file of suggestions, one per line, dropping empty lines and a carriage return at a
 * line's end.
 */
#include <maskfield/prompt/suggestion_file.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <maskfield/console/utf8.hpp>

namespace maskfield::prompt {

std::variant<std::vector<std::string>, std::string> ReadSuggestionFile(
    const std::filesystem::path& file) {
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; in && std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
  }
  // A complete read ends with eof set; a failed open or a read error does not set it.
  if (!in.eof()) {
    return "the suggestions " + VisibleText(file.string()) + " cannot be read" +
           (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
  }
  return lines;
}

}  // namespace maskfield::prompt
