// Writes the README's pictures of maskfield-prompt in a shell session:
// maskfield_prompt_picture <directory> runs a small order form on a headless console, with a
// date that fails its check, and writes prompt-session.svg: the form's rows inline below the
// shell's earlier lines, as a dark terminal shows them while the prompt waits. prompt-fields.svg
// is a sign-up form of the other kinds of field: a secret, a choice, a toggle, a placeholder and
// a hint. prompt-themes.svg is a form with numbers in a decimal comma, in a light terminal above
// and a dark one below.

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

constexpr std::string_view kFieldsShellLines[] = {
    "$ cat signup.sh",
    "#!/bin/sh",
    "out=$(maskfield-prompt --shell \\",
    "    --field 'user|User|@@@@@@@@@@@@' --secret-field 'pin|PIN|9999' \\",
    "    --choice-field 'plan|Plan|Basic,Family,Business|Family' \\",
    "    --toggle-field 'news|Newsletter|on' --field 'phone|Phone|(999) 999-9999' \\",
    "    --placeholder 'phone=paste or type' --hint 'plan=Space: the next') || exit 1",
    "$ sh signup.sh",
};
constexpr std::string_view kFieldsArguments[] = {
    "--shell",
    "--field",
    "user|User|@@@@@@@@@@@@",
    "--secret-field",
    "pin|PIN|9999",
    "--choice-field",
    "plan|Plan|Basic,Family,Business|Family",
    "--toggle-field",
    "news|Newsletter|on",
    "--field",
    "phone|Phone|(999) 999-9999",
    "--placeholder",
    "phone=paste or type",
    "--hint",
    "plan=Space: the next",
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
      Cell& cell = screen.Edit(row, column);
      Colour fore = cell.fore.is_default() ? Colour(theme.fore) : cell.fore;
      Colour back = cell.back.is_default() ? Colour(theme.back) : cell.back;
      if (cell.attributes.reverse) std::swap(fore, back);
      cell.fore = fore;
      cell.back = back;
      cell.attributes.reverse = false;
    }
  }
}

// `lines` from `row` on, in the terminal's own colours.
void ShellLines(ScreenModel& screen, int row, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    const std::string text = Cp437FromUtf8(line);
    for (int column = 1; column <= kColumns; ++column) {
      Cell& cell = screen.Edit(row, column);
      cell.code = column <= int(text.size()) ? static_cast<unsigned char>(text[column - 1]) : ' ';
      cell.fore = cell.back = Colour::Default;
    }
    ++row;
  }
}

// Every row blank in the terminal's own colours.
void Blank(ScreenModel& screen) {
  for (int row = 1; row <= kRows; ++row) ShellLines(screen, row, std::array{""sv});
}

using KeyScript = void (*)(pictures::CaptureBackend& keys);

// A date that fails its check.
void OrderKeys(pictures::CaptureBackend& keys) {
  keys.Type("Ada Lovelace");
  keys.Push(key::Enter);
  keys.Type("4155550123");
  keys.Push(key::Enter);
  keys.Type("023026");  // 30 February
  keys.Push(key::Enter);
}

// A name, then 99999 and ",5" typed into the price, then Enter on a price above its range.
void ThemeKeys(pictures::CaptureBackend& keys) {
  keys.Type("Zoë Lovelace");
  keys.Push(key::Enter);
  keys.Type("99999,5");
  keys.Push(key::Enter);
}

// A user and a PIN typed, the plan about to change.
void FieldsKeys(pictures::CaptureBackend& keys) {
  keys.Type("ada");
  keys.Push(key::Enter);
  keys.Type("4711");
  keys.Push(key::Enter);
  keys.Push("b");
}

// The prompt's rows at the end of `script`, as rows 1 onwards of a screen.
ScreenModel PromptRows(const prompt::PromptRequest& request, KeyScript script) {
  pictures::CaptureBackend keys;
  script(keys);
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
      screen.Set(row + r - 1, column, prompt.at(r, column));
    }
  }
  screen.cursor = prompt.cursor;
  screen.cursor.row += row - 1;
  return rows;
}

// `lines`, then the prompt's rows where the shell's cursor stands: the row after the command.
ScreenModel ShellSession(std::span<const std::string_view> lines,
                         std::span<const std::string_view> arguments, KeyScript script) {
  ScreenModel screen;
  Blank(screen);
  ShellLines(screen, 1, lines);
  const auto parsed = prompt::ParseArguments(arguments);
  const auto& request = std::get<prompt::PromptRequest>(parsed);
  PlacePrompt(screen, int(lines.size()) + 1, request, PromptRows(request, script));
  Resolve(screen, 1, kRows, kDark);
  return screen;
}

// The same prompt in a light terminal in rows 1-12, and in a dark one in rows 13-25.
ScreenModel Themes() {
  const auto parsed = prompt::ParseArguments(kThemeArguments);
  const auto& request = std::get<prompt::PromptRequest>(parsed);
  const ScreenModel prompt = PromptRows(request, ThemeKeys);
  ScreenModel screen;
  Blank(screen);
  const struct {
    int first, last;
    Theme theme;
  } halves[] = {{1, 12, kLight}, {13, kRows, kDark}};
  for (const auto& half : halves) {
    int row = half.first;
    ShellLines(screen, row, kThemeLines);
    row += int(std::size(kThemeLines));
    row += PlacePrompt(screen, row, request, prompt);
    ShellLines(screen, row, std::array{"$"sv});
    Resolve(screen, half.first, half.last, half.theme);
  }
  return screen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: maskfield_prompt_picture <directory>\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  try {
    std::filesystem::create_directories(directory);
    const struct {
      const char* name;
      const char* title;
      ScreenModel screen;
    } sessions[] = {
        {"prompt-session.svg",
         "maskfield-prompt: an order form inline in a shell session, with a date that fails its "
         "check",
         ShellSession(kShellLines, kArguments, OrderKeys)},
        {"prompt-fields.svg",
         "maskfield-prompt: a secret, a choice, a toggle, a placeholder and a hint in a shell "
         "session",
         ShellSession(kFieldsShellLines, kFieldsArguments, FieldsKeys)},
        {"prompt-themes.svg",
         "maskfield-prompt in a light and a dark terminal theme: a price in groups with a "
         "decimal comma and its check's message",
         Themes()},
    };
    for (const auto& picture : sessions) {
      const std::filesystem::path file = directory / picture.name;
      std::ofstream out(file, std::ios::binary);
      out << pictures::ScreenToSvg(picture.screen, picture.title);
      if (!out.flush()) {
        std::cerr << "maskfield_prompt_picture: cannot write " << file.string() << "\n";
        return 1;
      }
      std::cout << file.string() << "\n";
    }
  } catch (const std::exception& error) {
    std::cerr << "maskfield_prompt_picture: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
