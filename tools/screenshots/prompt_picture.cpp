// Writes the README's pictures of maskfield-prompt in a shell session:
// maskfield_prompt_picture <directory> runs a small order form on a headless console, with a
// date that fails its check, and writes prompt-session.svg: the form's rows inline below the
// shell's earlier lines, as a dark terminal shows them while the prompt waits; and
// prompt-themes.svg: a form with numbers in a decimal comma, in a light terminal above and a
// dark one below.

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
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
using namespace std::string_view_literals;

// The script that the shell shows, and the prompt it runs.
constexpr std::string_view kShellLines[] = {
    "$ cat order.sh",
    "#!/bin/sh",
    "out=$(maskfield-prompt --shell \\",
    "    --field 'name|Customer|@@@@@@@@@@@@@@@@@@@@' --validate name=required \\",
    "    --field 'phone|Phone|(999) 999-9999' --validate phone=complete \\",
    "    --field 'date|Date|19/39/99' --validate date=date-mdy \\",
    "    --number-field 'amount|Amount|99999.99') || exit",
    "eval \"$out\"",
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

// The themes: the form with a decimal comma, one field done, one being edited, a message.
constexpr std::string_view kThemeLines[] = {
    "$ maskfield-prompt --shell --decimal-point , --group-separator . \\",
    "    --field 'name|Customer|@@@@@@@@@@@@@@@@' --validate name=required \\",
    "    --number-field 'price|Price|99999.99' --validate 'price=range:1..50000'",
};
constexpr std::string_view kThemeArguments[] = {
    "--shell",
    "--decimal-point",
    ",",
    "--group-separator",
    ".",
    "--field",
    "name|Customer|@@@@@@@@@@@@@@@@",
    "--validate",
    "name=required",
    "--number-field",
    "price|Price|99999.99",
    "--validate",
    "price=range:1..50000",
};

// A terminal's theme: the PC colours that stand for its own foreground and background.
struct Theme {
  int fore;
  int back;
};
constexpr Theme kDark{7, 0};
constexpr Theme kLight{0, 15};

// The cells as a terminal of `theme` shows them: its own colours and reverse video resolved.
void Resolve(ScreenModel& screen, int first_row, int last_row, Theme theme) {
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      Cell& cell = screen.at(row, column);
      int fore = cell.own_fore ? theme.fore : cell.fore;
      int back = cell.own_back ? theme.back : cell.back;
      if (cell.attributes.reverse) std::swap(fore, back);
      cell.fore = static_cast<std::uint8_t>(fore);
      cell.back = static_cast<std::uint8_t>(back);
      cell.own_fore = cell.own_back = cell.attributes.reverse = false;
    }
  }
}

// `lines` from `row` on, in the terminal's own colours.
void ShellLines(ScreenModel& screen, int row, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    const std::string text = Cp437FromUtf8(line);
    for (int column = 1; column <= kColumns; ++column) {
      Cell& cell = screen.at(row, column);
      cell.code = column <= int(text.size()) ? static_cast<unsigned char>(text[column - 1]) : ' ';
      cell.own_fore = cell.own_back = true;
    }
    ++row;
  }
}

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

// The prompt's rows placed from `row` on; the cursor goes with them. Returns the rows taken.
int PlacePrompt(ScreenModel& screen, int row, const prompt::PromptRequest& request,
                const ScreenModel& prompt) {
  const int rows = prompt::LayOut(request.fields, request.number_format).rows;
  for (int r = 1; r <= rows; ++r) {
    for (int column = 1; column <= kColumns; ++column) {
      screen.at(row + r - 1, column) = prompt.at(r, column);
    }
  }
  screen.cursor = prompt.cursor;
  screen.cursor.row += row - 1;
  return rows;
}

ScreenModel ShellSession() {
  ScreenModel screen;
  ShellLines(screen, 1, kShellLines);
  const int row = int(std::size(kShellLines));
  // The prompt draws its rows where the shell's cursor stands: the row after the command.
  const auto parsed = prompt::ParseArguments(kArguments);
  const auto& request = std::get<prompt::PromptRequest>(parsed);
  const int rows = PlacePrompt(screen, row + 1, request, PromptRows(request));
  for (int r = row + rows + 1; r <= kRows; ++r) ShellLines(screen, r, std::array{""sv});
  Resolve(screen, 1, kRows, kDark);
  return screen;
}

// The price form: a name, then 1234 and ",5" typed into the price, then Enter on a price above
// its range, so that its message shows.
ScreenModel ThemeRows(const prompt::PromptRequest& request) {
  pictures::CaptureBackend keys;
  keys.Type("Zoë Lovelace");
  keys.Push(key::Enter);
  keys.Type("99999,5");
  keys.Push(key::Enter);
  keys.Capture("message");
  keys.Push(key::Esc);
  Console console(keys);
  prompt::RunPrompt(console, request);
  if (!keys.Missed().empty()) throw std::runtime_error("the prompt ended before its picture");
  return keys.captures().at("message");
}

ScreenModel Themes() {
  const auto parsed = prompt::ParseArguments(kThemeArguments);
  const auto& request = std::get<prompt::PromptRequest>(parsed);
  const ScreenModel prompt = ThemeRows(request);
  ScreenModel screen;
  for (int r = 1; r <= kRows; ++r) ShellLines(screen, r, std::array{""sv});
  // A light terminal in rows 1-12, a dark one in rows 13-25; the cursor in the dark one.
  int row = 1;
  for (const Theme theme : {kLight, kDark}) {
    const int first = row;
    ShellLines(screen, row, kThemeLines);
    row += int(std::size(kThemeLines));
    row += PlacePrompt(screen, row, request, prompt);
    ShellLines(screen, row, std::array{"$"sv});
    Resolve(screen, first, theme.back == kLight.back ? 12 : kRows, theme);
    row = 13;
  }
  return screen;
}

bool Write(const std::filesystem::path& file, const ScreenModel& screen, std::string_view title) {
  std::ofstream out(file, std::ios::binary);
  out << pictures::ScreenToSvg(screen, title);
  if (!out.flush()) {
    std::cerr << "maskfield_prompt_picture: cannot write " << file.string() << "\n";
    return false;
  }
  std::cout << file.string() << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: maskfield_prompt_picture <directory>\n";
    return 2;
  }
  const std::filesystem::path directory(argv[1]);
  try {
    std::filesystem::create_directories(directory);
    if (!Write(directory / "prompt-session.svg", ShellSession(),
               "maskfield-prompt: an order form inline in a shell session, "
               "with a date that fails its check")) {
      return 1;
    }
    if (!Write(directory / "prompt-themes.svg", Themes(),
               "maskfield-prompt in a light and a dark terminal theme: a price in groups with a "
               "decimal comma and its check's message")) {
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "maskfield_prompt_picture: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
