// --help and the manual page's SYNOPSIS and OPTIONS, written from the table of options.

#include <maskfield/prompt/options_text.hpp>

#include <maskfield/field/validators.hpp>
#include <maskfield/prompt/arguments.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace maskfield::prompt {

namespace {

// HelpText also takes the indent of continued usage lines from its length. ManualSynopsis and
// kAbout spell the name out themselves, so a new name has to be put there too.
constexpr std::string_view kProgram = "maskfield-prompt";

// The order here is the order of the sections in both --help and the manual. An option whose
// section has no entry would be left out of both. The titles go into a quoted .SS argument without
// passing through Roff, so they must hold no double quote or backslash.
constexpr std::array<std::pair<Section, std::string_view>, 5> kSectionTitles = {{
    {Section::kOneField, "One field"},
    {Section::kForm, "A form, one row per field in the order given"},
    {Section::kEachField, "Each field (in a form NAME=... names it)"},
    {Section::kAny, "The whole prompt"},
    {Section::kAlone, "Without a prompt"},
}};

// Printed as it stands, not through Filled, so its line breaks are set by hand to stay within
// kWidth; the same holds for kMasks and kSummary.
constexpr std::string_view kAbout =
    "Asks for input in masked fields on the terminal's rows at the cursor, and writes\n"
    "only the result on standard output: $(maskfield-prompt ...) works in a script.\n"
    "One field prints its text and a newline; a form prints NAME=value lines, or\n"
    "NAME='value' lines for eval with --shell ('false' when not submitted), or one\n"
    "JSON object with --json, numbers as JSON numbers. Numbers are typed right to\n"
    "left (the point key goes on to the decimals) and come back as 12, 0.50, -3:\n"
    "'.' as the point, no groups. In LABEL, MASK and PRESET write \\| for a '|'.\n";

constexpr std::string_view kMasks =
    "Mask: 0-9 a digit up to it, # any character, @ a letter, * Y or N, | M or F;\n"
    "other characters are shown as they are. A preset holds the data characters.\n";

// After the rules, which the validators list.
constexpr std::string_view kSummary =
    "Colours: ROLE=FG/BG+ATTRIBUTE,... with ROLE label, field, done or message,\n"
    "colours 0-15 or their names (black, blue, green, cyan, red, magenta, yellow,\n"
    "white, bright-black ... bright-white) or default, attributes reverse and\n"
    "underline; also from MASKFIELD_PROMPT_COLOURS. NO_COLOR set: no colours, only\n"
    "the attributes.\n"
    "Keys: Enter, Tab and Down go to the next field, Up back; Enter on the last\n"
    "field or PgDn submits; Esc cancels; Ctrl-E clears a field.\n"
    "--plain (or MASKFIELD_PROMPT_PLAIN=1) asks each field on a line of its own and\n"
    "reads a line for it, with no drawing; Ctrl-D cancels. With standard input not\n"
    "a terminal the answers are read from it, a line a field.\n"
    "\n"
    "Exit status: 0 submitted, 1 cancelled with Esc (nothing printed), 2 a usage\n"
    "error, 3 the prompt cannot be shown here (no terminal, an unusable TERM, too\n"
    "small) or its answer not written, 65 an answer read from a pipe refused\n"
    "(--plain), 124 the time limit passed, 130 Ctrl-C.\n";

constexpr std::size_t kWidth = 80;
constexpr std::size_t kHelpColumn = 28;   // where an option's help line starts
constexpr std::size_t kShortChoice = 40;  // a choice of alternatives this long is not broken

// One unit of a synopsis: an option, or a choice of several, never broken across lines.
struct Part {
  // Points into the caller's table, which must outlive the Part. Must not be empty when the part
  // reaches Written, which takes the first and last piece.
  std::vector<const Option*> alternatives = {};
  // kOptional is put in brackets even when it has one alternative, kChoice in braces only when it
  // has several, and kRequired gets neither.
  enum class Shape { kRequired, kOptional, kChoice } shape = Shape::kOptional;
  bool repeated = false;
};

// A value the shell would read a '|' of is shown quoted.
bool QuotedValue(const Option& option) {
  return option.argument.find('|') != std::string_view::npos;
}

// "--label TEXT".
std::string Usage(const Option& option) {
  std::string usage(option.name);
  if (option.argument.empty()) return usage;
  if (option.value_optional) return usage + "[=" + std::string(option.argument) + "]";
  const std::string quote = QuotedValue(option) ? "'" : "";
  return usage + " " + quote + std::string(option.argument) + quote;
}

// The synopsis of the options of `section`: its field options first, as one choice, then the
// others, those of one group as one choice.
std::vector<Part> SynopsisParts(std::span<const Option> table, Section section) {
  std::vector<Part> parts;
  Part fields{.shape = Part::Shape::kChoice};
  for (const Option& option : table) {
    if (option.section != section || !option.field) continue;
    fields.alternatives.push_back(&option);
    // One repeatable field option is enough to put the dots after the whole choice.
    fields.repeated = fields.repeated || option.repeatable;
  }
  if (!fields.alternatives.empty()) parts.push_back(fields);
  std::vector<std::string_view> groups_done;
  for (const Option& option : table) {
    if (option.section != section || option.field) continue;
    if (option.group.empty()) {
      parts.push_back({{&option}, Part::Shape::kOptional, option.repeatable});
      continue;
    }
    // A group stands where its first option stands in the table; its later options are skipped
    // here because that first one has already collected them.
    if (std::find(groups_done.begin(), groups_done.end(), option.group) != groups_done.end()) {
      continue;
    }
    groups_done.push_back(option.group);
    Part choice;
    for (const Option& other : table) {
      if (other.group == option.group) choice.alternatives.push_back(&other);
    }
    parts.push_back(choice);
  }
  return parts;
}

// The synopsis lines: the single field, a form, and what needs no prompt.
std::vector<std::vector<Part>> Synopsis(std::span<const Option> table) {
  std::vector<Part> one = SynopsisParts(table, Section::kOneField);
  std::vector<Part> form = SynopsisParts(table, Section::kForm);
  // These options apply to a single field and to a form alike, so both lines end with the same
  // parts in the same order.
  for (const Section both : {Section::kEachField, Section::kAny}) {
    for (const Part& part : SynopsisParts(table, both)) {
      one.push_back(part);
      form.push_back(part);
    }
  }
  // Gathers these options into one choice whatever their group, since such a call consists of one
  // of them.
  Part answers{.shape = Part::Shape::kRequired};
  for (const Option& option : table) {
    if (option.section == Section::kAlone) answers.alternatives.push_back(&option);
  }
  std::vector<Part> alone;
  if (!answers.alternatives.empty()) alone.push_back(answers);
  // A line may be empty when the table has no options for it; the callers skip it. HelpText relies
  // on the single field coming first.
  return {one, form, alone};
}

// `part` with its alternatives written by `usage`, in brackets or braces as its shape says, in
// pieces that a line may end between: each alternative after the first begins with "| ".
std::vector<std::string> Written(const Part& part, auto&& usage, std::string_view dots) {
  std::vector<std::string> pieces;
  for (const Option* option : part.alternatives) {
    pieces.push_back((pieces.empty() ? "" : "| ") + usage(*option));
  }
  // Taken before the pieces may be joined into one, so that a short choice still gets its braces.
  const bool several = pieces.size() > 1;
  // A short choice stays whole ("[--upper | --lower]").
  std::size_t length = 0;
  // Counts a separator after each piece and measures the text as written, roff escapes included.
  // "--upper" and "| --lower" give 8 + 10 = 18 in the help, while the same pair with its font and
  // minus escapes gives 16 + 18 = 34 in the manual.
  for (const std::string& piece : pieces) length += piece.size() + 1;
  if (several && length <= kShortChoice) {
    std::string whole;
    for (const std::string& piece : pieces) whole += (whole.empty() ? "" : " ") + piece;
    pieces = {whole};
  }
  const std::string_view open = part.shape == Part::Shape::kOptional            ? "["
                                : part.shape == Part::Shape::kChoice && several ? "{"
                                                                                : "";
  const std::string_view close = open == "[" ? "]" : open == "{" ? "}" : "";
  // The opening bracket joins the first piece and the closing one the last, so no line can end
  // between a bracket and its option. For a choice kept whole both are the same piece.
  pieces.front().insert(0, open);
  pieces.back() += std::string(close) + (part.repeated ? std::string(dots) : "");
  return pieces;
}

// `words` after `first`, filled to kWidth columns, later lines indented by `indent`.
std::string Filled(std::string first, const std::vector<std::string>& words, std::size_t indent) {
  std::string text;
  std::string line = std::move(first);
  bool line_has_word = false;
  for (const std::string& word : words) {
    // A line may be exactly kWidth long. Without the line_has_word test, a word too long for the
    // width would leave a line with only the indent before it; as it is, such a word is kept whole
    // and runs over.
    if (line_has_word && line.size() + 1 + word.size() > kWidth) {
      text += line + "\n";
      line = std::string(indent, ' ');
      line_has_word = false;
    }
    // A prefix such as "Rules:" gets a space before the first word, but one already padded with
    // spaces does not, which keeps the help text exactly in its column.
    line += (line_has_word || (!line.empty() && line.back() != ' ') ? " " : "") + word;
    line_has_word = true;
  }
  return text + line + "\n";
}

// `text` cut into words at its spaces.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    // With no space left, find gives npos and min turns it into the end of the text, so the last
    // word is taken and the loop ends. Runs of spaces give no empty words; a newline is not a
    // separator and would stay inside a word.
    const std::size_t space = std::min(text.find(' ', at), text.size());
    if (space > at) words.emplace_back(text.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

// The help's line for `option`: its usage, then its help from kHelpColumn.
std::string HelpLine(const Option& option) {
  std::string usage = "  ";
  if (!option.short_name.empty()) usage += std::string(option.short_name) + ", ";
  usage += Usage(option);
  // Keeps at least two spaces before the help: a usage of 26 characters, its indent included,
  // still fits, one of 27 puts the help on the next line. "  --label TEXT" has 14 and is padded to
  // 28.
  if (usage.size() + 2 > kHelpColumn) {
    usage += "\n";
    return usage + Filled(std::string(kHelpColumn, ' '), Words(option.help), kHelpColumn);
  }
  usage.resize(kHelpColumn, ' ');
  return Filled(usage, Words(option.help), kHelpColumn);
}

// Roff for the text of a manual paragraph: `bold` and {italic} set in their fonts, backslashes
// and minus signs escaped, and a line that starts with a control character kept as text.
std::string Roff(std::string_view text) {
  // "`--plain` {X}" becomes "\fB\-\-plain\fR \fIX\fR". Backticks must come in pairs, as nothing
  // resets the font at the end; inside them braces are ordinary characters.
  std::string roff;
  bool bold = false, at_line_start = true;
  for (char c : text) {
    // "\&" prints nothing but keeps the dot or apostrophe from being the first character, where
    // roff would take the line for a request.
    if (at_line_start && (c == '.' || c == '\'')) roff += "\\&";
    at_line_start = c == '\n';
    if (c == '`') {
      roff += bold ? "\\fR" : "\\fB";
      bold = !bold;
    } else if (!bold && c == '{') {
      roff += "\\fI";
    } else if (!bold && c == '}') {
      roff += "\\fR";
    } else if (c == '\\') {
      roff += "\\e";
    } else if (c == '-') {
      roff += "\\-";
    } else {
      roff += c;
    }
  }
  return roff;
}

// "\fB\-\-label\fR\~\fITEXT\fR": the value kept on the line of its name.
std::string RoffUsage(const Option& option) {
  std::string roff = "\\fB" + Roff(option.name) + "\\fR";
  if (option.argument.empty()) return roff;
  if (option.value_optional) return roff + "[=\\fI" + Roff(option.argument) + "\\fR]";
  // "\(aq" is the straight apostrophe a shell needs; a bare ' may be set as a curly quote.
  const std::string quote = QuotedValue(option) ? "\\(aq" : "";
  return roff + "\\~" + quote + "\\fI" + Roff(option.argument) + "\\fR" + quote;
}

}  // namespace

std::string HelpText(std::span<const Option> table) {
  std::string help;
  const auto lines = Synopsis(table);
  // 7 + 16 + 1 = 24 columns, so continued lines start under the first option.
  const std::size_t indent = std::string_view("usage: ").size() + kProgram.size() + 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    std::vector<std::string> words;
    for (const Part& part : lines[i]) {
      for (std::string& piece : Written(part, Usage, "...")) words.push_back(std::move(piece));
    }
    help += Filled((i == 0 ? "usage: " : "       ") + std::string(kProgram), words, indent);
  }
  help += "\n" + std::string(kAbout);
  for (const auto& [section, title] : kSectionTitles) {
    std::string options;
    for (const Option& option : table) {
      if (option.section == section) options += HelpLine(option);
    }
    if (!options.empty()) help += "\n" + std::string(title) + ":\n" + options;
  }
  help += "\n" + std::string(kMasks);
  // Here Filled does the line breaks, because the length of the rule list depends on the
  // validators.
  help += Filled("Rules:", Words(RuleList() + " (the whole value, RE2 syntax)."), 0);
  return help + std::string(kSummary);
}

std::string HelpText() {
  return HelpText(Options());
}

std::string ManualSynopsis(std::span<const Option> table) {
  // Left-aligned, so that the spaces between options are not stretched; the closing .ad brings
  // back the adjustment in force before.
  std::string roff = ".ad l\n";
  const auto lines = Synopsis(table);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    roff += ".SY maskfield\\-prompt\n";
    for (const Part& part : lines[i]) {
      // Each piece is an input line of its own. The "\&" after the dots stops roff from taking
      // them for the end of a sentence and widening the space.
      for (const std::string& piece : Written(part, RoffUsage, "\\&...\\&")) roff += piece + "\n";
    }
    roff += ".YS\n";
  }
  return roff + ".ad\n";
}

std::string ManualOptions(std::span<const Option> table) {
  std::string roff;
  for (const auto& [section, title] : kSectionTitles) {
    std::string options;
    for (const Option& option : table) {
      if (option.section != section) continue;
      options += ".TP\n";
      std::string name = Roff(option.name);
      if (!option.short_name.empty()) {
        // .BR alternates bold and roman, so both names are bold and the quoted ", " between them
        // is roman.
        options += ".BR " + Roff(option.short_name) + " \", \" " + name + "\n";
      } else if (option.argument.empty()) {
        options += ".B " + name + "\n";
      } else if (option.value_optional) {
        options += RoffUsage(option) + "\n";
      } else {
        // .BI alternates bold and italic and sets its arguments without a space between them, so
        // the space goes inside the quotes: .BI \-\-label " TEXT".
        options += ".BI " + name + " \" " + Roff(option.argument) + "\"\n";
      }
      options += Roff(option.manual) + "\n";
    }
    if (!options.empty()) roff += ".SS \"" + std::string(title) + "\"\n" + options;
  }
  return roff;
}

// Replaces only what stands between the marks and keeps the marks, so a page already filled can be
// filled again.
std::string ManualPage(std::string_view page, std::span<const Option> table) {
  std::string result(page);
  for (const auto& [name, text] :
       {std::pair{"synopsis", ManualSynopsis(table)}, std::pair{"options", ManualOptions(table)}}) {
    const std::string begin = std::string(".\\\" BEGIN ") + name + "\n";
    const std::string end = std::string(".\\\" END ") + name + "\n";
    const std::size_t from = result.find(begin);
    // The end mark is looked for only after the begin mark. A missing begin mark leaves npos here
    // as well, so the one test below covers both.
    const std::size_t to = from == std::string::npos ? from : result.find(end, from);
    if (to == std::string::npos) {
      throw std::invalid_argument(std::string("the manual page has no ") + name + " marks");
    }
    // The generated text starts after the begin mark's newline. With "options" that mark is 18
    // characters: found at 100, with the end mark at 150, the 32 characters from 118 are replaced.
    result.replace(from + begin.size(), to - from - begin.size(), text);
  }
  return result;
}

}  // namespace maskfield::prompt
