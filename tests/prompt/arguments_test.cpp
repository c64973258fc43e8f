// The command line: each mode read into a request, and each kind of bad argument refused with
// one line that names it.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/layout.hpp>

namespace maskfield::prompt {
namespace {

// Parses in the default environment, with no colours or locale from outside. The tests that need
// those call ParseArguments with a PromptEnvironment of their own.
ParsedArguments Parse(std::vector<std::string_view> arguments) {
  return ParseArguments(arguments);
}

// For command lines that must be accepted. A refusal is recorded with its message, and an empty
// request goes back instead of std::get throwing, so a caller has to check the number of fields
// before it indexes them where that could matter.
PromptRequest Request(std::vector<std::string_view> arguments) {
  ParsedArguments parsed = Parse(arguments);
  if (auto* error = std::get_if<UsageError>(&parsed)) ADD_FAILURE() << error->message;
  // Also fails when the result is ShowHelp, which is no error and so has no message to print.
  EXPECT_TRUE(std::holds_alternative<PromptRequest>(parsed));
  return std::holds_alternative<PromptRequest>(parsed) ? std::get<PromptRequest>(parsed)
                                                       : PromptRequest{};
}

TEST(ParseArguments, OneFieldWithEveryOption) {
  // A value may follow its option as the next argument or after an equals sign; --label is given
  // the second way to cover both.
  const PromptRequest request = Request({"--mask", "(999) 999-9999", "--label=Phone:", "--value",
                                         "415", "--upper", "--validate", "complete"});
  // ASSERT and not EXPECT, since the next line indexes the first field.
  ASSERT_EQ(request.fields.size(), 1u);
  // The whole struct is compared, so the members left out here, such as message and optional, must
  // still have their defaults.
  EXPECT_EQ(request.fields[0], (FieldRequest{.name = "value",
                                             .label = "Phone:",
                                             .mask = "(999) 999-9999",
                                             .preset = "415",
                                             .kind = FieldKind::String,
                                             .rules = {"complete"}}));
  EXPECT_EQ(request.output, OutputFormat::kText);
  EXPECT_EQ(request.letter_case, LetterCase::Upper);

  // The value -12.5 starts with a dash and must still be taken as the value of --value, not as
  // another option.
  const PromptRequest number = Request({"--number", "--mask", "99999.99", "--value", "-12.5"});
  EXPECT_EQ(number.fields[0].kind, FieldKind::Number);
  EXPECT_EQ(number.fields[0].preset, "-12.5");
}

TEST(ParseArguments, OneFieldForAShellOrAsJsonIsNamed) {
  // REPLY, as read names it, unless --name says; the checks know the field by that name.
  const struct {
    // Views of string literals, which live as long as the program.
    std::vector<std::string_view> arguments;
    OutputFormat output;
    std::string name;
  } cases[] = {
      {{"--mask", "999", "--shell"}, OutputFormat::kShell, "REPLY"},
      {{"--mask", "999", "--json"}, OutputFormat::kJson, "REPLY"},
      {{"--mask", "999", "--shell", "--name", "zip", "--optional", "zip"},
       OutputFormat::kShell,
       "zip"},
      {{"--mask", "999", "--optional", "value"}, OutputFormat::kText, "value"},
  };
  for (const auto& c : cases) {
    const PromptRequest request = Request(c.arguments);
    EXPECT_EQ(request.output, c.output);
    // at() throws when a refused command line left no field, where [] would be undefined.
    EXPECT_EQ(request.fields.at(0).name, c.name);
  }
  // The name given with --name counts for --optional in plain text output too.
  EXPECT_TRUE(Request({"--mask", "9", "--name", "zip", "--optional", "zip"}).fields[0].optional);
}

TEST(ParseArguments, FormFieldsInOrderWithTheirRules) {
  // The rule for qty stands before the field it belongs to, so names can only be matched once all
  // arguments have been read.
  const PromptRequest request =
      Request({"--validate", "qty=range:1..500", "--field", "name|Name|@@@@@@@@|Ada",
               "--number-field", "qty|Quantity|9999", "--field", "sex|Sex|(M/F):\\||F",
               "--validate", "name=required", "--validate", "name=oneof:Ada,Bob", "--shell"});
  ASSERT_EQ(request.fields.size(), 3u);
  EXPECT_EQ(request.fields[0].name, "name");
  EXPECT_EQ(request.fields[0].preset, "Ada");
  // A repeated --validate adds a rule to the field and does not replace the one before.
  EXPECT_EQ(request.fields[0].rules.size(), 2u);
  EXPECT_EQ(request.fields[1].kind, FieldKind::Number);
  EXPECT_EQ(request.fields[1].preset, "");
  EXPECT_EQ(request.fields[1].rules, (std::vector<std::string>{"range:1..500"}));
  // "\|" is a '|' of the mask, not a separator.
  EXPECT_EQ(request.fields[2].mask, "(M/F):|");
  // Shows that the escaped bar took no part in the split: the mask ends in a bar, the next bar
  // separates, and F is the preset.
  EXPECT_EQ(request.fields[2].preset, "F");
  EXPECT_EQ(request.output, OutputFormat::kShell);
  // A form without an output option prints lines, where a single field prints text.
  EXPECT_EQ(Request({"--field", "a|A|99"}).output, OutputFormat::kLines);
  EXPECT_EQ(Request({"--json", "--field", "a|A|99"}).output, OutputFormat::kJson);
  // The argument is a|A\\|99. The first backslash escapes the second, so the bar after them is a
  // separator again and the label ends in one backslash.
  EXPECT_EQ(Request({"--field", "a|A\\\\|99"}).fields[0].label, "A\\");
}

TEST(ParseArguments, AMessageQuotesAHugeArgumentInAFewBytes) {
  const std::string huge(131000, 'x');
  // A pattern long enough to be cut, short enough for any regular expression engine to read.
  const std::string regex = "regex:(" + huge.substr(0, 1000), range = "range:" + huge;
  // Owns its strings, because some of them are joined here; the views made in the loop point into
  // this table.
  const std::vector<std::vector<std::string>> cases = {
      {"--mask", "###", "--value", huge},
      {"--mask", huge},
      {"--mask", "###", "--label", "\xe2\x80\xae" + huge},
      {"--field", "a|A|99|" + huge},
      {"--field", "a|A|99", "--validate", "b" + huge + "=required"},
      {"--mask", "###", "--validate", regex},
      {"--mask", "###", "--validate", range},
      {"--mask", "99", "--colours", huge},
      {"--mask", "99", "--colours", "field=1/" + huge},
      {"--mask", "99", "--timeout", huge},
      {"--mask", "99", "--optional", huge},
      {"--mask", "99", huge},
  };
  for (const auto& given : cases) {
    // Must live as long as the parse result is looked at, and so must the strings of the case it
    // refers to.
    const std::vector<std::string_view> arguments(given.begin(), given.end());
    const ParsedArguments parsed = Parse(arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << arguments.front();
    const std::string& message = std::get<UsageError>(parsed).message;
    // A library's message may quote the argument again, each quotation bounded.
    EXPECT_LT(message.size(), 400u) << message.substr(0, 500);
    // A quotation that was cut says how many bytes the argument had, which proves that the message
    // was shortened and not merely short.
    EXPECT_NE(message.find(" bytes)"), std::string::npos) << message.substr(0, 300);
  }
  // With the program's name and its pointer to --help, well under 300 bytes on standard error.
  const std::vector<std::string_view> preset = {"--mask", "###", "--value", huge};
  // The tighter limit applies to a message that quotes the argument once.
  EXPECT_LT(std::get<UsageError>(Parse(preset)).message.size(), 200u);
}

TEST(ParseArguments, HelpWinsAndFitsEightyColumns) {
  // The request for help is honoured after other arguments too, and where no mask or field is
  // given.
  EXPECT_TRUE(std::holds_alternative<ShowHelp>(Parse({"--mask", "99", "--help"})));
  EXPECT_TRUE(std::holds_alternative<ShowHelp>(Parse({"-h"})));
  std::istringstream lines{std::string(HelpText())};
  // size() counts bytes, which equals columns as long as the help text is plain ASCII.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(ParseArguments, RefusesBadArgumentsNamingThem) {
  // Needs a name of its own: the table keeps only a view of it, and a temporary would be gone
  // before the loop runs.
  const std::string long_value(40000, '1');
  // Besides the spelling of options the table covers values that the field could not hold. With
  // mask 99 the choice ABC has 3 characters for 2 places; with mask # a single wide character is
  // refused because it takes 2 columns where there is 1. Bytes that would steer the terminal or
  // reorder the text are expected back as \x escapes.
  const struct {
    std::vector<std::string_view> arguments;
    // Looked for anywhere in the message, so a case pins down the words that matter and leaves the
    // rest free to change.
    const char* message_part;
  } cases[] = {
      {{}, "give --mask MASK"},
      {{"--mask"}, "--mask needs a value"},
      {{"--frobnicate"}, "unknown argument '--frobnicate'"},
      {{"--mask", "99", "extra"}, "unknown argument 'extra'"},
      {{"--mask", "99", "--number=yes"}, "--number takes no value"},
      {{"--mask", "99", "--mask", "99"}, "--mask is given twice"},
      {{"--mask", "99", "--upper", "--lower"}, "--lower and --upper are given together"},
      {{"--field", "a|A|9", "--shell", "--json"}, "--json and --shell are given together"},
      {{"--mask", "99", "--field", "a|A|9"}, "--mask goes with one field, not a form"},
      {{"--mask", "99", "--name", "1x"}, "--name '1x': not a shell variable name"},
      {{"--field", "a|A|9", "--name", "x"}, "--name goes with one field, not a form"},
      {{"--mask", "99", "--number", "--upper"}, "--upper has no meaning with --number"},
      {{"--field", "a|A|9", "--label", "x"},
       "--label goes with one field, not a form; a --field has its own LABEL"},
      {{"--field", "a|A|9", "--number"}, "use --number-field"},
      {{"--mask", "ABC"}, "--mask 'ABC': the mask has no data position"},
      {{"--mask", ""}, "--mask '': the mask is empty"},
      {{"--mask", "99", "--label", "\xe2\x80\xae"}, "--label '\\xe2\\x80\\xae': "},
      {{"--number", "--mask", "..."}, "no digit place"},
      {{"--number", "--mask", "999", "--value", "12a"},
       "--value '12a': the preset is not a number"},
      {{"--mask", "99", "--validate", "sometimes"}, "--validate 'sometimes': "},
      {{"--field", "a|A"}, "--field 'a|A': write NAME|LABEL|MASK[|PRESET]"},
      {{"--field", "a|A|9|1|2"}, "more than four parts"},
      {{"--field", "1a|A|9"}, "the name '1a' is not a shell variable name"},
      {{"--field", "a-b|A|9"}, "the name 'a-b' is not"},
      {{"--field", "a|A|9", "--field", "a|B|9"}, "--field 'a|B|9': the name is given twice"},
      {{"--field", "a|A|9", "--validate", "required"}, "write NAME=RULE in a form"},
      {{"--field", "a|A|9", "--validate", "b=required"}, "no field is named 'b'"},
      {{"--field", "a|A|9", "--validate", "a=range:5..x"}, "--validate 'a=range:5..x': "},
      // Rules and presets that no value of the field could pass or hold.
      {{"--mask", "99", "--validate", "range:nan..nan"}, "a range needs two decimal numbers"},
      {{"--number", "--mask", "99", "--validate", "range:-inf..5"},
       "a range needs two decimal numbers"},
      {{"--mask", "99", "--validate", "oneof:1,ABC"},
       "the choice 'ABC' does not fit the field: 3 characters; the field holds 2"},
      {{"--mask", "#", "--validate", "oneof:\u674e"},
       "the choice '\u674e' does not fit the field: 2 columns"},
      {{"--number", "--mask", "99.9", "--validate", "oneof:1,x"}, "'x' does not fit the field"},
      {{"--field", "a|A|(999)", "--validate", "a=oneof:1234"}, "holds 3"},
      {{"--mask", "999", "--value", long_value},
       "the preset does not fit the mask: 40000 characters; the field holds 3"},
      {{"--field", "a|A|9.9|123.4"}, "the preset does not fit the mask"},
      // Control characters of an argument are shown, never sent to the terminal.
      {{"--mask", "99", "\x1b]2;x\x07"}, "unknown argument '\\x1b]2;x\\x07'"},
      {{"--mask", std::string_view("\x1b[31m", 5)}, "--mask '\\x1b[31m'"},
      {{"--mask", "99", "--x\u202e\u009b"}, "unknown argument '--x\\xe2\\x80\\xae\\xc2\\x9b'"},
      {{"--mask", "99\u202e"}, "U+202E '\\xe2\\x80\\xae' at byte 3 would reorder the text"},
      {{"--mask", "99", "--label", "a\u2067"}, "U+2067 '\\xe2\\x81\\xa7' at byte 2 would reorder"},
      {{"--mask", "99", "--label", "a\u2028"}, "at byte 2 cannot be shown on this screen"},
      // The options for scripts, each refused before anything is drawn.
      {{"--mask", "99", "--validate", "regex:[0-9"}, "the pattern \"[0-9\" does not compile"},
      {{"--mask", "99", "--timeout", "0"}, "--timeout '0': give a number of seconds above 0"},
      {{"--mask", "99", "--timeout", "nan"}, "--timeout 'nan'"},
      {{"--mask", "99", "--timeout", "inf"}, "--timeout 'inf'"},
      {{"--mask", "99", "--timeout", "5s"}, "--timeout '5s'"},
      {{"--mask", "99", "--timeout", "1", "--timeout", "2"}, "--timeout is given twice"},
      {{"--mask", "99", "--decimal-point", ",,"}, "--decimal-point ',,': give one character"},
      {{"--mask", "99", "--decimal-point", "5"}, "would read as part of the number"},
      {{"--mask", "99", "--group-separator", "."},
       "the group separator \".\" is the decimal point"},
      {{"--mask", "99", "--decimal-point", "\u674e"}, "does not take one column"},
      {{"--number", "--mask", "99999.99", "--decimal-point", ",", "--value", "1,2,3"},
       "the preset is not a number"},
      {{"--field", "a|A|9", "--message", "Wrong"}, "write NAME=TEXT in a form"},
      {{"--field", "a|A|9", "--message", "b=Wrong"}, "no field is named 'b'"},
      {{"--field", "a|A|9", "--message", "a=x", "--message", "a=y"}, "has a message already"},
      {{"--field", "a|A|9", "--optional", "b"}, "--optional 'b': no field is named 'b'"},
      {{"--mask", "9", "--optional", "x"}, "the single field is named 'value'"},
      {{"--mask", "99", "--colours", "label=16"}, "--colours: 'label=16': the colour '16'"},
      {{"--mask", "99", "--colours", "label=bright-"}, "the colour 'bright-' is not a colour"},
      {{"--mask", "99", "--colours", "label=Blue"}, "the colour 'Blue' is not a colour"},
      {{"--mask", "99", "--colours", "frame=1"}, "ROLE one of label, field, done, message"},
      {{"--mask", "99", "--colours", "field=+bold"}, "the attribute 'bold'"},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = Parse(c.arguments);
    // Stops at the first command line that is accepted or asks for help, as there would be no
    // message to read; the text printed tells which case it was.
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.message_part;
    const std::string& message = std::get<UsageError>(parsed).message;
    EXPECT_NE(message.find(c.message_part), std::string::npos) << message;
    // The message must stay on one line and carry no escape character, whatever the argument held.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
  }
}

TEST(ParseArguments, TheOptionsForScripts) {
  // The preset 1.234,5 is only a number with the separators that follow later on the line, so
  // presets are judged after all options have been read.
  const PromptRequest request = Request(
      {"--number-field", "sum|Sum|99,999.99|1.234,5", "--field", "code|Code|@@@", "--validate",
       "code=regex:[A-Z]{3}", "--message", "code=Three capitals, please", "--optional", "code",
       "--decimal-point", ",", "--group-separator", ".", "--timeout", "2.5"});
  EXPECT_EQ(request.number_format, (NumberFormat{U',', U'.'}));
  // Exact comparison is fine, since 2.5 has an exact binary form.
  EXPECT_EQ(request.timeout_seconds, 2.5);
  EXPECT_EQ(request.fields[1].rules, (std::vector<std::string>{"regex:[A-Z]{3}"}));
  // The text is split from the field's name at the equals sign; the comma inside it separates
  // nothing.
  EXPECT_EQ(request.fields[1].message, "Three capitals, please");
  EXPECT_TRUE(request.fields[1].optional);
  EXPECT_FALSE(request.fields[0].optional);
  // With a single field there is no name to split off, so an equals sign belongs to the message.
  EXPECT_EQ(Request({"--mask", "99", "--message", "a=b"}).fields[0].message, "a=b");
  EXPECT_TRUE(Request({"--mask", "99", "--optional", "value"}).fields[0].optional);
}

TEST(ParseArguments, NumbersFromTheLocaleAndTheOptionsOverIt) {
  // The separators are handed in, so the test does not depend on the locale of the machine it runs
  // on.
  const PromptEnvironment german{.locale_numbers = {U',', U'.'}};
  const std::vector<std::string_view> locale = {"--mask", "999.99", "--number", "--locale-numbers"};
  EXPECT_EQ(std::get<PromptRequest>(ParseArguments(locale, german)).number_format,
            (NumberFormat{U',', U'.'}));
  std::vector<std::string_view> over = locale;
  // Replaces the locale's dot by a blank; the decimal comma was not given as an option and stays
  // as the locale has it.
  over.insert(over.end(), {"--group-separator", " "});
  EXPECT_EQ(std::get<PromptRequest>(ParseArguments(over, german)).number_format,
            (NumberFormat{U',', U' '}));
  // Without --locale-numbers the locale is not asked.
  EXPECT_EQ(std::get<PromptRequest>(ParseArguments({{"--mask", "99"}}, german)).number_format,
            NumberFormat{});
}

TEST(ParseArguments, ColoursFromTheDefaultTheVariableNoColorAndTheOption) {
  // Puts a valid mask in front so that a call names only what concerns the colours. std::get
  // throws on a refused command line, which fails the test.
  const auto colours = [](std::vector<std::string_view> arguments, PromptEnvironment env) {
    arguments.insert(arguments.begin(), {"--mask", "99"});
    return std::get<PromptRequest>(ParseArguments(arguments, env)).colours;
  };
  const PromptColours plain = colours({}, {});
  EXPECT_EQ(plain.label, kTerminalColours);
  // Without any setting the field and the finished value are marked by attributes, reverse and
  // underline, and so can be seen in whatever colours the terminal has.
  EXPECT_TRUE(plain.field.attributes.reverse);
  EXPECT_TRUE(plain.done.attributes.underline);
  // Settings are separated by commas, each a role, its foreground and background around a slash,
  // and attributes after a plus.
  const PromptColours chosen = colours({}, {.colours = "field=15/1,label=7/0+underline"});
  EXPECT_EQ(chosen.field, (Colours{15, 1}));
  EXPECT_EQ(chosen.label, (Colours{7, 0, {.underline = true}}));
  // Names wherever a number goes, at the PC colours' numbers.
  const PromptColours named =
      colours({"--colours", "field=blue/white,done=bright-white/bright-black,label=yellow"}, {});
  // The names follow the PC's numbering, where blue is 1 and white 7; the ANSI sequences count
  // blue as 4.
  EXPECT_EQ(named.field, (Colours{1, 7}));
  EXPECT_EQ(named.done, (Colours{15, 8}));
  // A single colour after the role sets the foreground.
  EXPECT_EQ(named.label.fore, 6);
  // Bright adds 8 to a colour: red is 4, so bright red is 12.
  EXPECT_EQ(colours({"--colours", "message=bright-red/default"}, {}).message,
            (Colours{12, Colour::Default}));
  // NO_COLOR: the colours go, the marks stay; a field that colours alone marked is marked again.
  const PromptColours none = colours({}, {.colours = "field=15/1", .no_color = true});
  // The setting 15/1 has no attribute, so taking its colours away would leave nothing to show
  // where the field is; the reverse of the default comes back.
  EXPECT_EQ(none.field, plain.field);
  EXPECT_EQ(none.label, kTerminalColours);
  // The command line comes last.
  EXPECT_EQ(colours({"--colours", "label=14"}, {.no_color = true}).label.fore, 14);
  const ParsedArguments wrong = ParseArguments({{"--mask", "99"}}, {.colours = "label=x"});
  ASSERT_TRUE(std::holds_alternative<UsageError>(wrong));
  // The message has to name the variable, since the user would look in vain for the mistake on the
  // command line.
  EXPECT_NE(std::get<UsageError>(wrong).message.find("MASKFIELD_PROMPT_COLOURS: "),
            std::string::npos);
}

TEST(ParseArguments, RefusesWhatCannotFitTheLargestScreen) {
  // The terminal decides at the start what fits; the arguments are held to the largest screen.
  const std::string mask(995, '#');
  // A label of 5 columns, a blank and 995 cells of mask make 1001, one more than the largest
  // screen has.
  const std::string field = "a|" + std::string(5, 'L') + "|" + mask;
  const ParsedArguments wide = Parse({"--field", field});
  ASSERT_TRUE(std::holds_alternative<UsageError>(wide));
  EXPECT_NE(std::get<UsageError>(wide).message.find("take 1001 columns"), std::string::npos);
  // 1000 columns fit: a label of 4 and a blank, then 995.
  EXPECT_TRUE(std::holds_alternative<PromptRequest>(
      Parse({"--field", "a|" + std::string(4, 'L') + "|" + mask})));

  // Holds the texts that the views in arguments point to, so it must not change or go away before
  // the last parse.
  std::vector<std::string> specs;
  for (int i = 0; i < 1000; ++i) specs.push_back("f" + std::to_string(i) + "|F|9");
  std::vector<std::string_view> arguments;
  // Goes by reference: a view of a copy would dangle once the loop moves on.
  for (const std::string& spec : specs) arguments.insert(arguments.end(), {"--field", spec});
  // 1000 fields of one row each just fit, as no check needs a row for its message yet.
  EXPECT_TRUE(std::holds_alternative<PromptRequest>(Parse(arguments)));
  arguments.insert(arguments.end(), {"--validate", "f0=required"});  // adds the message row
  const ParsedArguments tall = Parse(arguments);
  ASSERT_TRUE(std::holds_alternative<UsageError>(tall));
  // The 1000 rows of the fields and the one for messages.
  EXPECT_NE(std::get<UsageError>(tall).message.find("1001 rows"), std::string::npos);
}

}  // namespace
}  // namespace maskfield::prompt

namespace maskfield::prompt {
namespace {

// Labels, presets and choices in any script; a wide character takes two of the field's columns.
TEST(ParseArguments, TakesTextsInAnyScript) {
  // The name has 8 letters for 8 places but 16 bytes in UTF-8, so it fits only when characters are
  // counted. The last choice for cur is a wide character, whose 2 columns fit into 3.
  const ParsedArguments parsed = ParseArguments(
      std::vector<std::string_view>{"--field", "name|名前:|@@@@@@@@|Светлана", "--field",
                                    "cur|€:|###", "--validate", "cur=oneof:€,$,円"});
  ASSERT_TRUE(std::holds_alternative<PromptRequest>(parsed));
  const PromptRequest& request = std::get<PromptRequest>(parsed);
  EXPECT_EQ(request.fields[0].label, "名前:");
  EXPECT_EQ(request.fields[0].preset, "Светлана");
  // Two wide characters take 4 columns and the colon 1; with the blank that makes 6, and columns
  // count from 1.
  EXPECT_EQ(LayOut(request.fields).places[0].field_column, 7);  // 5 columns of label, a blank
  // Two characters for two places would fit by count; it is their width that has them refused.
  EXPECT_TRUE(std::holds_alternative<UsageError>(ParseArguments(
      std::vector<std::string_view>{"--mask", "##", "--value", "名前"})));  // 4 columns
}

}  // namespace
}  // namespace maskfield::prompt
