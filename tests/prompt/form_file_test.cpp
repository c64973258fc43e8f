// --form FILE: a JSON document read as the options it stands for, its mistakes named by line and
// column or by field and key, and the command line winning over the form's own options.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <maskfield/prompt/form_file.hpp>

namespace maskfield::prompt {
namespace {

// Parses `arguments` with the files of `files` in place of the file system.
ParsedArguments Parse(std::vector<std::string_view> arguments,
                      std::map<std::string, std::string> files) {
  // Only the reader of form files is replaced. The rest of the environment keeps its defaults, so
  // another file that an option names, such as a suggestion list, still comes from the real file
  // system.
  PromptEnvironment environment;
  // The lambda holds its own copy of the map, so it does not depend on the life of the parameter.
  // A path that is not in the map fails as a real file would: the reason goes into `error` and the
  // result is empty.
  environment.read_form_file = [files](std::string_view path,
                                       std::string& error) -> std::optional<std::string> {
    const auto found = files.find(std::string(path));
    if (found == files.end()) {
      error = "No such file or directory";
      return std::nullopt;
    }
    return found->second;
  };
  return ParseArguments(arguments, environment);
}

// Parses a command line that is expected to be valid. The document is served both as "f.json" and
// as "-", so that a test can also take the form from standard input.
PromptRequest Request(std::vector<std::string_view> arguments, std::string document) {
  ParsedArguments parsed = Parse(arguments, {{"f.json", document}, {"-", document}});
  // ADD_FAILURE does not stop the test, so the usage error is recorded first. std::get then throws
  // because the variant holds no PromptRequest, which ends the test before it can use a request
  // that was not made.
  if (auto* error = std::get_if<UsageError>(&parsed)) ADD_FAILURE() << error->message;
  return std::get<PromptRequest>(parsed);
}

// Gives the message of the usage error the document leads to. A document that parses gives "(no
// error)", so a case that should have failed shows up as a difference of two strings.
std::string ErrorOf(std::string document, std::vector<std::string_view> more = {}) {
  std::vector<std::string_view> arguments = {"--form", "f.json"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  const ParsedArguments parsed = Parse(arguments, {{"f.json", document}});
  const auto* error = std::get_if<UsageError>(&parsed);
  return error ? error->message : "(no error)";
}

TEST(FormFile, EachKeyMeansWhatItsOptionMeans) {
  // In the raw string `\n` stays a backslash and an n, and the JSON reader turns it into a line
  // break. The expected value below is an ordinary literal, where C++ does so.
  const std::string document = R"({
    "output": "shell", "case": "upper", "decimal_point": ",", "timeout": 2.5,
    "fields": [
      {"name": "who", "label": "Name|first", "mask": "@@@@@@", "preset": "ann",
       "checks": ["required", "regex:[A-Z]+"], "message": "Letters", "hint": "Your name",
       "placeholder": "type it", "optional": true},
      {"name": "qty", "label": "Qty", "kind": "number", "mask": "999.99", "preset": 12.5},
      {"name": "pin", "kind": "secret", "mask": "9999"},
      {"name": "size", "kind": "choice", "choices": ["S", "M", "L"], "preset": "M"},
      {"name": "gift", "kind": "toggle", "preset": true},
      {"name": "note", "kind": "text", "size": "3x20", "preset": "one\ntwo"},
      {"name": "due", "kind": "date", "format": "dd.mm.yyyy", "preset": "02.01.2027"},
      {"name": "many", "kind": "multiple", "choices": ["a,b", "c"], "preset": ["c"]}
    ]})";
  const PromptRequest request = Request({"--form", "f.json"}, document);
  ASSERT_EQ(request.fields.size(), 8u);
  const FieldRequest& who = request.fields[0];
  // The '|' that separates the parts of a --field value is plain text here: the key holds the
  // label alone, so nothing is split.
  EXPECT_EQ(who.label, "Name|first");
  EXPECT_EQ(who.mask, "@@@@@@");
  EXPECT_EQ(who.preset, "ann");
  EXPECT_EQ(who.rules, (std::vector<std::string>{"required", "regex:[A-Z]+"}));
  EXPECT_EQ(who.message, "Letters");
  EXPECT_EQ(who.hint, "Your name");
  EXPECT_EQ(who.placeholder, "type it");
  EXPECT_TRUE(who.optional);
  EXPECT_EQ(request.fields[1].kind, FieldKind::Number);
  // A preset is kept as text even where JSON gives another type: the number 12.5 arrives as
  // "12.5", and the toggle's true as the second of kToggleChoices.
  EXPECT_EQ(request.fields[1].preset, "12.5");
  EXPECT_TRUE(request.fields[2].secret);
  EXPECT_EQ(request.fields[3].choices, (std::vector<std::string>{"S", "M", "L"}));
  EXPECT_EQ(request.fields[3].preset, "M");
  EXPECT_TRUE(request.fields[4].toggle);
  EXPECT_EQ(request.fields[4].preset, kToggleChoices[1]);
  EXPECT_EQ(request.fields[5].kind, FieldKind::Text);
  // The "size" of a text area and the "format" of a date both arrive in `mask`, so the kind has to
  // be known to read it.
  EXPECT_EQ(request.fields[5].mask, "3x20");
  EXPECT_EQ(request.fields[5].preset, "one\ntwo");
  EXPECT_EQ(request.fields[6].kind, FieldKind::Date);
  EXPECT_EQ(request.fields[6].mask, "dd.mm.yyyy");
  EXPECT_EQ(request.fields[7].kind, FieldKind::MultiChoice);
  // A multiple choice may have a comma inside a choice, so "a,b" stays one of two. A single choice
  // refuses it, as a case of AMistakeNamesItsPlace shows.
  EXPECT_EQ(request.fields[7].choices, (std::vector<std::string>{"a,b", "c"}));
  EXPECT_EQ(request.output, OutputFormat::kShell);
  EXPECT_EQ(request.letter_case, LetterCase::Upper);
  EXPECT_EQ(request.number_format.decimal_point, U',');
  EXPECT_EQ(request.timeout_seconds, 2.5);
  EXPECT_FALSE(request.standard_input_taken);
}

TEST(FormFile, HistoryAndSuggestionsAsTheirOptionsGiveThem) {
  const auto list =
      std::filesystem::temp_directory_path() / ("form-suggestions-" + std::to_string(getpid()));
  // The temporary stream is destroyed at the end of this statement, which writes and closes the
  // file before the parser opens it.
  std::ofstream(list) << "Oslo\nOttawa\n";
  // The path is spliced between two raw strings without JSON escaping, so it has to be free of
  // quotes and backslashes.
  const std::string document = R"({"fields": [
      {"name": "city", "mask": "##########", "history": "cities.txt",
       "suggest": ["Prague", "Pa,ris"]},
      {"name": "capital", "mask": "##########", "suggest_file": ")" +
                               list.string() + R"("},
      {"name": "file", "mask": "##########", "suggest_paths": true},
      {"name": "plain", "mask": "##########", "suggest_paths": false}]})";
  const PromptRequest request = Request({"--form", "f.json"}, document);
  // The list can go before the checks because its lines were read into `suggestions` during
  // parsing.
  std::filesystem::remove(list);
  ASSERT_EQ(request.fields.size(), 4u);
  EXPECT_EQ(request.fields[0].history_file, "cities.txt");
  EXPECT_EQ(request.fields[0].suggestions, (std::vector<std::string>{"Prague", "Pa,ris"}));
  EXPECT_EQ(request.fields[1].suggestions, (std::vector<std::string>{"Oslo", "Ottawa"}));
  EXPECT_TRUE(request.fields[2].suggest_paths);
  EXPECT_FALSE(request.fields[3].suggest_paths);

  const struct {
    std::string document;
    std::string message;
  } mistakes[] = {
      {R"({"fields": [{"name": "n", "kind": "number", "mask": "99", "suggest": ["1"]}]})",
       "--form 'f.json': field \"n\": \"suggest\" does not go with a number field"},
      {R"({"fields": [{"name": "a", "mask": "99", "suggest_paths": "yes"}]})",
       "--form 'f.json': field \"a\": \"suggest_paths\" is true or false"},
      {R"({"fields": [{"name": "a", "mask": "99", "suggest": "x"}]})",
       "--form 'f.json': field \"a\": \"suggest\" is a list of strings"},
      {R"({"fields": [{"name": "p", "kind": "secret", "mask": "99", "history": "h"}]})",
       "--form 'f.json': field \"p\": \"history\": a secret field takes no history"},
      {R"({"fields": [{"name": "a", "mask": "99", "suggest": ["x"], "suggest_paths": true}]})",
       "--form 'f.json': field \"a\": \"suggest_paths\": the field has suggestions already"},
  };
  for (const auto& c : mistakes) EXPECT_EQ(ErrorOf(c.document), c.message) << c.document;
}

TEST(FormFile, TheCommandLineWinsOverTheFormsOptions) {
  const std::string document =
      R"({"output": "shell", "case": "upper", "timeout": 5, "colours": "label=1",
          "fields": [{"name": "a", "mask": "99"}]})";
  // --json stands before --form and the other options after it, so where the form is named must
  // not matter. If values were merely applied in the order of the arguments, the form's "shell"
  // would replace --json here.
  const PromptRequest request = Request(
      {"--json", "--form", "f.json", "--lower", "--timeout=9", "--colours", "label=2"}, document);
  EXPECT_EQ(request.output, OutputFormat::kJson);
  EXPECT_EQ(request.letter_case, LetterCase::Lower);
  EXPECT_EQ(request.timeout_seconds, 9);
  EXPECT_EQ(request.colours.label.fore, 2);
  // The command line's fields follow the file's.
  const PromptRequest more =
      Request({"--form", "-", "--field", "b|B|9", "--validate", "a=required"}, document);
  // Field "a" comes from the form and "b" from --field. --validate finds "a" by its name although
  // the command line does not define it.
  ASSERT_EQ(more.fields.size(), 2u);
  EXPECT_EQ(more.fields[1].name, "b");
  EXPECT_EQ(more.fields[0].rules, std::vector<std::string>{"required"});
  EXPECT_TRUE(more.standard_input_taken);
}

// Positions count from 1. In the second case `{"fields": [` takes 12 columns, `{"name": "a", ` 14
// and `"mask": "99",` 13, so the '}' after the extra comma is at column 40. A field without a name
// is called by its place, "field 1", and a mistake in an option of the whole form, such as
// "timeout", names the key alone.
TEST(FormFile, AMistakeNamesItsPlace) {
  const struct {
    std::string document;
    std::string message;
  } cases[] = {
      // Not JSON: the line and the column.
      {"{\"fields\": [\n  {\"name\": \"a\", \"mask\": \"99\"},\n]}",
       "--form 'f.json': line 3, column 1: syntax error while parsing value - unexpected ']'; "
       "expected '[', '{', or a literal"},
      {"{\"fields\": [{\"name\": \"a\", \"mask\": \"99\",}]}",
       "--form 'f.json': line 1, column 40: syntax error while parsing object key - unexpected "
       "'}'; expected string literal"},
      {"",
       "--form 'f.json': line 1, column 1: syntax error while parsing value - unexpected end "
       "of input; expected '[', '{', or a literal"},
      // Keys: the field's name (or its number) and the key.
      {R"({"fields": [{"name": "a", "maks": "99"}]})",
       "--form 'f.json': field \"a\": unknown key \"maks\""},
      {R"({"fields": [{"mask": "99"}]})", "--form 'f.json': field 1: \"name\" is missing"},
      {R"({"fields": [{"name": "a", "mask": 99}]})",
       "--form 'f.json': field \"a\": \"mask\" is a string"},
      {R"({"fields": [{"name": "a", "kind": "colour"}]})",
       "--form 'f.json': field \"a\": \"kind\": \"colour\" is none of string, number, secret, "
       "choice, toggle, multiple, date, text"},
      {R"({"fields": [{"name": "a", "kind": "text"}]})",
       "--form 'f.json': field \"a\": \"size\" is missing"},
      {R"({"fields": [{"name": "a", "kind": "choice", "mask": "99", "choices": ["x"]}]})",
       "--form 'f.json': field \"a\": \"mask\" does not go with a choice field"},
      {R"({"fields": [{"name": "a", "kind": "choice", "choices": ["x,y"]}]})",
       "--form 'f.json': field \"a\": \"choices\": the choice \"x,y\" holds a comma, which "
       "separates choices"},
      {R"({"fields": [{"name": "a", "mask": "99", "mask": "9"}]})",
       "--form 'f.json': the key \"mask\" is given twice in one object"},
      {R"({"fields": [], "ouptut": "json"})", "--form 'f.json': unknown key \"ouptut\""},
      {R"({"fields": []})", "--form 'f.json': \"fields\" is a list of one or more fields"},
      {R"({"output": "xml", "fields": [{"name": "a", "mask": "9"}]})",
       "--form 'f.json': \"output\": \"xml\" is none of lines, shell, json"},
      // What the options refuse, in the document's terms.
      {R"({"fields": [{"name": "a", "mask": "99", "checks": ["range:1"]}]})",
       "--form 'f.json': field \"a\": \"checks\": the rule \"range:1\" needs its bounds as "
       "range:MIN..MAX"},
      {R"({"fields": [{"name": "a", "mask": "99", "preset": "123"}]})",
       "--form 'f.json': field \"a\": the preset does not fit the mask: 3 characters; the field "
       "holds 2"},
      {R"({"fields": [{"name": "a-b", "mask": "99"}]})",
       "--form 'f.json': field \"a-b\": the name 'a-b' is not a shell variable name (letters, "
       "digits, _)"},
      {R"({"timeout": 0, "fields": [{"name": "a", "mask": "99"}]})",
       "--form 'f.json': \"timeout\": give a number of seconds above 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.document), c.message) << c.document;
}

TEST(FormFile, TheFileItselfAndTheOptionAsGiven) {
  EXPECT_EQ(std::get<UsageError>(Parse({"--form", "none.json"}, {})).message,
            "--form 'none.json': No such file or directory");
  EXPECT_EQ(std::get<UsageError>(Parse({"--form"}, {})).message, "--form needs a value");
  // Neither file exists, yet the repetition is what is reported, so it has to be found before a
  // missing file ends the parsing.
  EXPECT_EQ(std::get<UsageError>(Parse({"--form=a", "--form=b"}, {})).message,
            "--form is given twice");
  // A --form that is the value of another option is no form.
  const ParsedArguments parsed = Parse({"--mask", "99", "--label", "--form"}, {});
  // A search for "--form" that did not skip the values of other options would find it here as the
  // last argument and report that it needs a value.
  ASSERT_TRUE(std::holds_alternative<PromptRequest>(parsed));
  EXPECT_EQ(std::get<PromptRequest>(parsed).fields[0].label, "--form");
}

}  // namespace
}  // namespace maskfield::prompt
