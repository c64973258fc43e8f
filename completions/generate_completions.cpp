// Writes maskfield-prompt's shell completions from its table of options, so that they offer every
// option the program takes and no other:
//
//   generate_completions bash [FILE]     the bash completion (complete -F)
//   generate_completions zsh [FILE]      the zsh completion function (_arguments)
//   generate_completions options [FILE]  one option a line, its value's name after a tab
//   generate_completions rules [FILE]    one --validate check name a line
//
// on standard output, or into FILE.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include <maskfield/prompt/options.hpp>

namespace {

using maskfield::prompt::Option;
using maskfield::prompt::Options;
using maskfield::prompt::RuleNames;

// Puts one space between the texts that `text_of` picks from the items, and none before the first
// or after the last: a, b and c give "a b c". No items give an empty string.
std::string Joined(auto&& items, auto&& text_of) {
  std::string joined;
  for (const auto& item : items) joined += (joined.empty() ? "" : " ") + std::string(text_of(item));
  return joined;
}

// Only three word lists are computed here; the rest of the script is fixed text. The lists go
// between single quotes in the shell code without escaping, so the names of options and rules must
// hold no quote and no space.
void Bash(std::ostream& out) {
  const std::string options = Joined(Options(), [](const Option& o) { return o.name; });
  // Each name gets a space in front, and the script text adds one after the last. Every name thus
  // stands between spaces, and the shell's search for " $prev " matches whole names only.
  std::string with_values;
  for (const Option& option : Options()) {
    if (!option.argument.empty()) with_values += " " + std::string(option.name);
  }
  const std::string rules = Joined(RuleNames(), [](std::string_view rule) { return rule; });
  // The script cuts the word from COMP_LINE because Bash's own word list is split at '=' and ':'.
  // For "--validate=ra" it sets head to "--validate=" and value to "ra"; a rule "range:" makes the
  // candidate "--validate=range:", and since Readline replaces only the part after the last break,
  // "range:" is what goes into COMPREPLY. For "--validate age=ra" the name "age=" is set aside and
  // put back in the same way.
  out << "# bash completion for maskfield-prompt, made from the program's table of options.\n"
         "_maskfield_prompt() {\n"
         "  # The word at the cursor as the user wrote it, '=' and ':' included, and the one "
         "before.\n"
         "  local line=${COMP_LINE:0:COMP_POINT}\n"
         "  local cur=${line##*[[:space:]]}\n"
         "  local before=${line%\"$cur\"}\n"
         "  before=${before%\"${before##*[![:space:]]}\"}\n"
         "  local prev=${before##*[[:space:]]}\n"
         "  local rules='"
      << rules
      << "'\n"
         "  local with_values='"
      << with_values
      << " '\n"
         "  local head= value= candidates=()\n"
         "  COMPREPLY=()\n"
         "  if [[ $cur == --validate=* ]]; then\n"
         "    head=--validate= value=${cur#--validate=}\n"
         "  elif [[ $prev == --validate ]]; then\n"
         "    value=$cur\n"
         "  elif [[ $with_values == *\" $prev \"* || $cur == --*=* ]]; then\n"
         "    return 0  # a mask, a label, a field: nothing to offer\n"
         "  elif [[ $cur == -* ]]; then\n"
         "    candidates=($(compgen -W '"
      << options
      << "' -- \"$cur\"))\n"
         "  else\n"
         "    return 0\n"
         "  fi\n"
         "  if [[ $cur != -* || -n $head ]]; then\n"
         "    # A rule, after NAME= in a form.\n"
         "    local name=\n"
         "    [[ $value == *=* ]] && name=${value%%=*}= value=${value#*=}\n"
         "    local rule\n"
         "    for rule in $(compgen -W \"$rules\" -- \"$value\"); do\n"
         "      candidates+=(\"$head$name$rule\")\n"
         "    done\n"
         "  fi\n"
         "  # Readline replaces only what follows the last word break ('=', ':') of the word.\n"
         "  local kept=${cur%\"${cur##*[=:]}\"}\n"
         "  COMPREPLY=(\"${candidates[@]#\"$kept\"}\")\n"
         "  if [[ ${#COMPREPLY[@]} -eq 1 && ${candidates[0]} == *: ]]; then\n"
         "    compopt -o nospace 2>/dev/null  # range: and oneof: go on with their values\n"
         "  fi\n"
         "  return 0\n"
         "}\n"
         "complete -F _maskfield_prompt maskfield-prompt\n";
}

// `text` inside a single-quoted zsh word, with the characters that _arguments reads escaped.
std::string ZshQuoted(std::string_view text) {
  // The caller writes the surrounding quotes; this gives only what stands between them. For
  // example, it's [x] becomes it'\''s \[x\].
  std::string quoted;
  for (char c : text) {
    // A single-quoted word cannot hold a quote, so the word is closed, an escaped quote is added
    // and the word is opened again.
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      // These characters separate or enclose the parts of an _arguments specification, so
      // unescaped ones in a description would end it too soon.
      if (c == ':' || c == '[' || c == ']' || c == '\\') quoted += '\\';
      quoted += c;
    }
  }
  return quoted;
}

// Writes one call of _arguments with a quoted specification for each option. An option --x that
// takes NAME and is described as D comes out as '--x=[D]:NAME: '.
void Zsh(std::ostream& out) {
  // With -S, no options are offered after a bare "--". The line is left open, because each option
  // below begins by continuing it.
  out << "#compdef maskfield-prompt\n"
         "# zsh completion for maskfield-prompt, made from the program's table of options.\n"
         "_arguments -S";
  for (const Option& option : Options()) {
    // The backslash and line break come before an option, not after it, so the last option leaves
    // no continuation hanging.
    out << " \\\n  '";
    // The exclusion list "(- *)" stops zsh from offering other options or arguments once --help is
    // on the line.
    if (option.name == "--help") out << "(- *)";
    // Without the star, zsh stops offering an option after its first use.
    if (option.repeatable) out << '*';
    // The "=" lets the value follow in the same word or as the next word.
    out << option.name << (option.argument.empty() ? "" : "=") << '['
        << ZshQuoted(option.description) << ']';
    if (option.name == "--validate") {
      // A list in parentheses gives zsh the words to offer as the value.
      out << ':' << ZshQuoted(option.argument) << ":(";
      for (std::string_view rule : RuleNames()) out << ' ' << ZshQuoted(rule);
      out << " )";
    } else if (!option.argument.empty()) {
      // An action of a single space tells zsh that a value is needed but that there is nothing to
      // offer; it shows the value's name as a hint.
      out << ':' << ZshQuoted(option.argument) << ": ";
    }
    out << '\'';
  }
  out << "\n";
}

}  // namespace

// The exit status is 0 when the output was written, 1 when writing failed and 2 for wrong usage.
int main(int argc, char** argv) {
  // With no arguments this is empty, matches no mode and ends in the usage message of the last
  // branch.
  const std::string_view what = argc >= 2 ? argv[1] : "";
  std::ofstream file;
  if (argc == 3) file.open(argv[2]);
  std::ostream& out = argc == 3 ? file : std::cout;
  // A FILE that could not be opened leaves the stream in a failed state and ends here too.
  if (argc > 3 || !out) {
    std::fprintf(stderr, "usage: generate_completions bash|zsh|options|rules [FILE]\n");
    return 2;
  }
  if (what == "bash") {
    Bash(out);
  } else if (what == "zsh") {
    Zsh(out);
  } else if (what == "options") {
    // An option without a value still gets its tab, so every line has two fields.
    for (const Option& option : Options()) out << option.name << '\t' << option.argument << '\n';
  } else if (what == "rules") {
    for (std::string_view rule : RuleNames()) out << rule << '\n';
  } else {
    std::fprintf(stderr, "usage: generate_completions bash|zsh|options|rules [FILE]\n");
    return 2;
  }
  // Flushed before the test, because a failure to write buffered text shows in the stream's state
  // only once it is sent on. argv[1] exists here, since one of the modes has matched.
  out.flush();
  if (!out) std::fprintf(stderr, "generate_completions: cannot write the %s\n", argv[1]);
  return out ? 0 : 1;
}
