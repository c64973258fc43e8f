// Writes the README's pictures of maskfield-prompt in a shell session:
// maskfield_prompt_picture <directory> runs a small order form on a headless console, with a
// date that fails its check, and writes prompt-session.svg: the form's rows inline below the
// shell's earlier lines, as a terminal shows them while the prompt waits. prompt-fields.svg is
// a sign-up form of the other kinds of field: a secret, a choice, a toggle, a placeholder and
// a hint.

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

template <std::size_t kLines, std::size_t kArgs>
ScreenModel ShellSession(const std::string_view (&lines)[kLines],
                         const std::string_view (&arguments)[kArgs], KeyScript script) {
  ScreenModel screen;
  int row = 0;
  for (std::string_view line : lines) {
    ++row;
    const std::string text = Cp437FromUtf8(line);
    for (std::size_t i = 0; i < text.size(); ++i) {
      screen.at(row, int(i) + 1).code = static_cast<unsigned char>(text[i]);
    }
  }
  // The prompt draws its rows where the shell's cursor stands: the row after the command.
  const auto parsed = prompt::ParseArguments(arguments);
  const auto& request = std::get<prompt::PromptRequest>(parsed);
  const ScreenModel prompt = PromptRows(request, script);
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
