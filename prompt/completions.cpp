// The bash and zsh completions of maskfield-prompt, written from a table of options.

#include <sstream>

#include <maskfield/prompt/options_text.hpp>

namespace maskfield::prompt {

namespace {

// The space goes in only after something has been written, so a and b give "a b" with nothing at
// either end, and an empty list gives an empty string.
std::string Joined(auto&& items, auto&& text_of) {
  std::string joined;
  for (const auto& item : items) joined += (joined.empty() ? "" : " ") + std::string(text_of(item));
  return joined;
}

}  // namespace

// The lists of names land unescaped inside single quotes, and compgen -W splits them at
// whitespace, so a name must hold neither a quote nor a space.
std::string BashCompletion(std::span<const Option> table,
                           std::span<const std::string_view> rule_names) {
  std::ostringstream out;
  const std::string options = Joined(table, [](const Option& o) { return o.name; });
  std::string with_values;
  for (const Option& option : table) {
    // Each name brings its leading space and the script adds one after the last, so the search for
    // " $prev " finds whole names only: --ab is not found inside --abc.
    if (TakesNextArgument(option)) with_values += " " + std::string(option.name);
  }
  const std::string rules = Joined(rule_names, [](std::string_view rule) { return rule; });
  // Readline splits words at '=' and ':', so the script cuts its own from COMP_LINE. For
  // --validate=port=ra, head is --validate=, name is port= and value is ra; the rule range: gives
  // --validate=port=range:, and cutting off kept leaves the reply range: alone. --validate is
  // tested before with_values, whose branch returns with no offers.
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
  return out.str();
}

namespace {

// `text` inside a single-quoted zsh word, with the characters that _arguments reads escaped.
std::string ZshQuoted(std::string_view text) {
  std::string quoted;
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the word is closed, an escaped quote
      // written and the word reopened: it's becomes it'\''s.
      quoted += "'\\''";
    } else {
      if (c == ':' || c == '[' || c == ']' || c == '\\') quoted += '\\';
      quoted += c;
    }
  }
  return quoted;
}

}  // namespace

std::string ZshCompletion(std::span<const Option> table,
                          std::span<const std::string_view> rule_names) {
  std::ostringstream out;
  out << "#compdef maskfield-prompt\n"
         "# zsh completion for maskfield-prompt, made from the program's table of options.\n"
         "_arguments -S";
  for (const Option& option : table) {
    out << " \\\n  '";
    // (- *) stops zsh offering anything else beside this option; the '*' after it lets a
    // repeatable one be offered again. Both must stand before the name.
    if (option.section == Section::kAlone) out << "(- *)";
    if (option.repeatable) out << '*';
    // =- takes the value only in the same word, after '=', while = also takes it from the next
    // word.
    out << option.name
        << (option.argument.empty() ? ""
            : option.value_optional ? "=-"
                                    : "=")
        << '[' << ZshQuoted(option.help) << ']';
    // The double colon makes the value optional, and the single space as action shows the message
    // but offers no matches.
    if (option.value_optional) {
      out << "::" << ZshQuoted(option.argument) << ": ";
    } else if (option.name == "--validate") {
      out << ':' << ZshQuoted(option.argument) << ":(";
      for (std::string_view rule : rule_names) out << ' ' << ZshQuoted(rule);
      out << " )";
    } else if (!option.argument.empty()) {
      out << ':' << ZshQuoted(option.argument) << ": ";
    }
    out << '\'';
  }
  out << "\n";
  return out.str();
}

}  // namespace maskfield::prompt
