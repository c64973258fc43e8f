// Writes the README's picture of maskfield-prompt in a shell session:
// maskfield_prompt_picture <directory> runs a small order form on a headless console, with a
// date that fails its check, and writes prompt-session.svg: the form's rows inline below the
// shell's earlier lines, as a terminal shows them while the prompt waits.

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <maskfield/console/code_page.hpp>
#include <maskfield/console/console.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/layout.hpp>
#include <maskfield/prompt/prompt_form.hpp>
#include "capture_backend.hpp"
#include "svg.hpp"

namespace {

using namespace maskfield;

// The script that the shell shows, and the prompt it runs.
constexpr std::string_view kShellLines[] = {
    "$ cat order.sh",
    "#!/bin/sh",
    "eval \"$(maskfield-prompt --shell \\",
    "    --field 'name|Customer|@@@@@@@@@@@@@@@@@@@@' --validate name=required \\",
    "    --field 'phone|Phone|(999) 999-9999' --validate phone=complete \\",
    "    --field 'date|Date|19/39/99' --validate date=date-mdy \\",
    "    --number-field 'amount|Amount|99999.99')\" || exit 1",
    "echo \"$name, $phone: $amount on $date\"",
    "$ sh order.sh",
};
constexpr std::string_view kArguments[] = {
    "--shell",  //
    "--field",        "name|Customer|@@@@@@@@@@@@@@@@@@@@",
    "--validate",     "name=required",  //
    "--field",        "phone|Phone|(999) 999-9999",
    "--validate",     "phone=complete",  //
    "--field",        "date|Date|19/39/99",
    "--validate",     "date=date-mdy",           //
    "--number-field", "amount|Amount|99999.99",  //
};

// The prompt's rows while it shows the date's message, as rows 1 onwards of a screen.
ScreenModel PromptRows(const prompt::PromptRequest& request) {
  pictures::CaptureBackend keys;
  keys.Type("Ada Lovelace");
  keys.Push(key::Enter);
  keys.Type("4155550123");
  keys.Push(key::Enter);
  keys.Type("023026");  // 30 February
  keys.Push(key::Enter);
  keys.Capture("message");
  keys.Push(key::Esc);
  Console console(keys);
  prompt::RunPrompt(console, request);
  if (!keys.Missed().empty()) throw std::runtime_error("the prompt ended before its picture");
  return keys.captures().at("message");
}

ScreenModel ShellSession() {
  ScreenModel screen;
  int row = 0;
  for (std::string_view line : kShellLines) {
    ++row;
    const std::string text = Cp437FromUtf8(line);
    for (std::size_t i = 0; i < text.size(); ++i) {
      screen.at(row, int(i) + 1).code = static_cast<unsigned char>(text[i]);
    }
  }
  // The prompt draws its rows where the shell's cursor stands: the row after the command.
  const auto parsed = prompt::ParseArguments(kArguments);
  const auto& request = std::get<prompt::PromptRequest>(parsed);
  const ScreenModel prompt = PromptRows(request);
  for (int r = 1; r <= prompt::LayOut(request.fields).rows; ++r) {
    for (int column = 1; column <= kColumns; ++column) {
      screen.at(row + r, column) = prompt.at(r, column);
    }
  }
  screen.cursor = prompt.cursor;
  screen.cursor.row += row;
  return screen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: maskfield_prompt_picture <directory>\n";
    return 2;
  }
  const std::filesystem::path file = std::filesystem::path(argv[1]) / "prompt-session.svg";
  try {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << pictures::ScreenToSvg(ShellSession(),
                                 "maskfield-prompt: an order form inline in a shell session, "
                                 "with a date that fails its check");
    if (!out.flush()) {
      std::cerr << "maskfield_prompt_picture: cannot write " << file.string() << "\n";
      return 1;
    }
    std::cout << file.string() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "maskfield_prompt_picture: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
