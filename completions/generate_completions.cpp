// Writes what is made from maskfield-prompt's table of options, so that the completions and the
// manual page offer every option the program takes and no other:
//
//   generate_completions bash [FILE]     the bash completion (complete -F)
//   generate_completions zsh [FILE]      the zsh completion function (_arguments)
//   generate_completions options [FILE]  one option a line, its value's name after a tab
//   generate_completions rules [FILE]    one --validate check name a line
//   generate_completions manual PAGE     PAGE (the manual page's source) with its SYNOPSIS and
//                                        OPTIONS rewritten from the table, in place
//
// on standard output, or into FILE.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <maskfield/prompt/options.hpp>
#include <maskfield/prompt/options_text.hpp>

namespace {

using namespace maskfield::prompt;

int Usage() {
  std::fprintf(stderr,
               "usage: generate_completions bash|zsh|options|rules [FILE]\n"
               "       generate_completions manual PAGE\n");
  return 2;
}

// Rewrites the manual page's generated sections; the file is left as it was when nothing changed.
int RewriteManual(const char* path) {
  std::ifstream in(path);
  std::stringstream page;
  page << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "generate_completions: cannot read %s\n", path);
    return 1;
  }
  try {
    const std::string written = ManualPage(page.str(), Options());
    if (written == page.str()) return 0;
    std::ofstream out(path);
    out << written;
    out.flush();
    if (out) return 0;
  } catch (const std::invalid_argument& wrong) {
    std::fprintf(stderr, "generate_completions: %s: %s\n", path, wrong.what());
    return 1;
  }
  std::fprintf(stderr, "generate_completions: cannot write %s\n", path);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc >= 2 ? argv[1] : "";
  if (what == "manual") return argc == 3 ? RewriteManual(argv[2]) : Usage();
  std::ofstream file;
  if (argc == 3) file.open(argv[2]);
  std::ostream& out = argc == 3 ? file : std::cout;
  if (argc > 3 || !out) return Usage();
  if (what == "bash") {
    out << BashCompletion(Options(), maskfield::RuleNames());
  } else if (what == "zsh") {
    out << ZshCompletion(Options(), maskfield::RuleNames());
  } else if (what == "options") {
    for (const Option& option : Options()) out << option.name << '\t' << option.argument << '\n';
  } else if (what == "rules") {
    for (std::string_view rule : maskfield::RuleNames()) out << rule << '\n';
  } else {
    return Usage();
  }
  out.flush();
  if (!out) std::fprintf(stderr, "generate_completions: cannot write the %s\n", argv[1]);
  return out ? 0 : 1;
}
