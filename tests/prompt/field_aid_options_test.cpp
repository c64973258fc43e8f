// --history, --suggest, --suggest-file and --suggest-paths: read into their fields, refused
// where they do not belong, and the history read and written around a prompt.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <maskfield/console/headless_backend.hpp>
#include <maskfield/console/keys.hpp>
#include <maskfield/prompt/arguments.hpp>
#include <maskfield/prompt/field_aid_options.hpp>
#include <maskfield/prompt/prompt_form.hpp>

namespace maskfield::prompt {
namespace {

using Arguments = std::vector<std::string_view>;

TEST(FieldAidOptions, ReadIntoTheFieldsTheyName) {
  // Both options name their field before the equals sign, so their order on the command line does
  // not matter: the history goes to b, the second field, and the suggestions to a. The value after
  // a= follows the choice list's escaping, so Pa\,ris is one suggestion.
  const ParsedArguments parsed =
      ParseArguments(Arguments{"--field", "a|A|#####", "--field", "b|B|#####", "--history",
                               "b=words.txt", "--suggest", "a=Prague,Pa\\,ris"});
  ASSERT_TRUE(std::holds_alternative<PromptRequest>(parsed));
  const PromptRequest& request = std::get<PromptRequest>(parsed);
  EXPECT_EQ(request.fields[1].history_file, "words.txt");
  EXPECT_EQ(request.fields[0].suggestions, (std::vector<std::string>{"Prague", "Pa,ris"}));
  // A single field has no name to give, so the option stands bare here. In a form it takes =NAME
  // and must leave the other fields untouched.
  const ParsedArguments paths = ParseArguments(Arguments{"--mask", "####", "--suggest-paths"});
  ASSERT_TRUE(std::holds_alternative<PromptRequest>(paths));
  EXPECT_TRUE(std::get<PromptRequest>(paths).fields[0].suggest_paths);
  const ParsedArguments form =
      ParseArguments(Arguments{"--field", "a|A|####", "--field", "b|B|####", "--suggest-paths=b"});
  ASSERT_TRUE(std::holds_alternative<PromptRequest>(form));
  EXPECT_FALSE(std::get<PromptRequest>(form).fields[0].suggest_paths);
  EXPECT_TRUE(std::get<PromptRequest>(form).fields[1].suggest_paths);
}

TEST(FieldAidOptions, RefusedWhereTheyDoNotBelong) {
  // A message starts with the option, then its value in quotes if it had one, then the reason. A
  // field takes suggestions from one source, so --suggest-paths after --suggest is refused both in
  // a form and for a single field. The --suggest-file row shows that the file is opened while
  // parsing: a missing one is a usage error that carries the system's reason.
  const struct {
    Arguments arguments;
    std::string message;
  } cases[] = {
      {{"--secret", "--mask", "9999", "--history", "h"},
       "--history 'h': a secret field takes no history"},
      {{"--number", "--mask", "9999", "--suggest", "1,2"},
       "--suggest '1,2': suggestions goes with a string field"},
      {{"--field", "a|A|##", "--history", "h"}, "--history 'h': write NAME=VALUE in a form"},
      {{"--field", "a|A|##", "--history", "b=h"}, "--history 'b=h': no field is named 'b'"},
      {{"--field", "a|A|##", "--suggest-paths"},
       "--suggest-paths: write --suggest-paths=NAME in a form"},
      {{"--field", "a|A|##", "--suggest-paths=b"}, "--suggest-paths 'b': no field is named 'b'"},
      {{"--mask", "##", "--suggest-paths=a"},
       "--suggest-paths 'a': NAME names a form's field; the single field takes --suggest-paths "
       "alone"},
      {{"--number-field", "n|N|99", "--suggest-paths=n"},
       "--suggest-paths 'n': suggestions goes with a string field"},
      {{"--field", "a|A|##", "--suggest", "a=x", "--suggest-paths=a"},
       "--suggest-paths 'a': the field has suggestions already"},
      {{"--mask", "##", "--suggest-file", "/nonexistent/list"},
       "--suggest-file '/nonexistent/list': the suggestions /nonexistent/list cannot be read: No "
       "such file or directory"},
      {{"--mask", "##", "--suggest", "a", "--suggest-paths"},
       "--suggest-paths: the field has suggestions already"},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = ParseArguments(c.arguments);
    const auto* error = std::get_if<UsageError>(&parsed);
    ASSERT_NE(error, nullptr) << c.message;
    EXPECT_EQ(error->message, c.message);
  }
}

TEST(FieldAidOptions, TheHistoryIsReadBeforeAndWrittenAfter) {
  const auto file =
      std::filesystem::temp_directory_path() / ("prompt-history-" + std::to_string(getpid()));
  std::ofstream(file) << "one\ntwo\n";
  // Arguments holds string_views, so the path is kept in a named string that the view can point
  // into.
  const std::string file_name = file.string();
  ParsedArguments parsed =
      ParseArguments(Arguments{"--mask", "##########", "--history", file_name});
  // A mutable copy is needed because ReadHistories fills the history of the fields it is given.
  // Parsing has stored only the file's name.
  PromptRequest request = std::get<PromptRequest>(parsed);
  // The returned list holds warnings, so empty means that the file was read without trouble.
  EXPECT_TRUE(ReadHistories(request.fields).empty());
  EXPECT_EQ(request.fields[0].history, (std::vector<std::string>{"one", "two"}));
  HeadlessBackend keys;
  // Entries are kept oldest first and Up starts from the newest: Up gives "two", the next Up gives
  // "one", and Down returns to "two", which Enter then submits.
  keys.Push({key::Up, key::Up, key::Down});  // a field alone steps with the arrows too
  keys.Push(key::Enter);
  Console console(keys);
  const PromptOutcome outcome = RunPrompt(console, request);
  ASSERT_TRUE(outcome.submitted);
  EXPECT_EQ(outcome.values[0].value, "two");
  // The submitted "two" is already the newest entry, so the file must come out unchanged, with no
  // second "two" at its end.
  EXPECT_TRUE(WriteHistories(request.fields, outcome.values).empty());
  std::ifstream in(file);
  // The empty braces make an end-of-stream iterator, so the whole file is read, newlines included.
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "one\ntwo\n");
  // The file has to go first, since a directory cannot be created under a name that a file still
  // holds.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // unreadable as a file: one warning, no entries
  EXPECT_EQ(ReadHistories(request.fields).size(), 1u);
  // The fields still held "one" and "two" from the first read. A failed read must clear them and
  // not leave old entries behind.
  EXPECT_TRUE(request.fields[0].history.empty());
  // This also removes a directory, provided it is empty, as it is here.
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace maskfield::prompt
