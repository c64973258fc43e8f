/*
 * Table tests for two suggesters, one over a fixed list and one over directory entries. Each is
 * called with the typed text and returns just the rest to append, or nullopt when it has nothing
 * to offer. The path cases run against a small tree built before the test and removed after it.
 */
#include <maskfield/field/suggestions.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace maskfield {
namespace {

namespace fs = std::filesystem;

TEST(SuggestionsTest, TheFirstThatBeginsWithTheTypedTextInAnyCase) {
  // List order decides, not the alphabet: "P" gives "rague" because Prague stands before Paris.
  const Suggester suggest = SuggestFrom({"Prague", "Paris", "Porto", "Ústí", "Straße"});
  struct Case {
    const char* typed;
    std::optional<std::string> rest;
  };
  const Case cases[] = {
      {"P", "rague"},
      {"Pa", "ris"},
      {"pA", "ris"},
      {"por", "to"},
      {"úS", "tí"},
      {"STRASSE", std::nullopt},  // simple case mapping: ß is no SS
      {"straß", "e"},
      {"Paris", std::nullopt},
      {"Parisx", std::nullopt},
      {"", std::nullopt},
      {"x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(suggest(c.typed), c.rest) << c.typed;
}

class PathSuggestionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's tree.
    root_ = fs::temp_directory_path() / ("suggest-" + std::to_string(getpid()));
    fs::create_directories(root_ / "work" / "notebooks");
    fs::create_directories(root_ / "home" / "Documents");
    std::ofstream(root_ / "work" / "notes.txt") << "x";
    std::ofstream(root_ / "work" / ".hidden") << "x";
    std::ofstream(root_ / "work" / "notebooks" / "one.md") << "x";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(PathSuggestionsTest, NamesInTheTypedDirectoryAndHome) {
  // Relative text is looked up under the first directory, and "~/" under the second.
  const Suggester suggest = SuggestPaths(root_ / "work", root_ / "home");
  struct Case {
    // Owns its text, since the last case builds a path from root_ at run time.
    std::string typed;
    std::optional<std::string> rest;
  };
  const Case cases[] = {
      {"no", "tebooks/"},  // a directory ends in "/", and comes first by name
      {"notes", ".txt"},
      {"NOTES.", "txt"},
      {"notebooks/", "one.md"},
      {"notebooks/O", "ne.md"},
      {"~/Doc", "uments/"},
      {"~/", "Documents/"},
      {".h", "idden"},
      {"h", std::nullopt},  // hidden names only for a typed "."
      {"missing/x", std::nullopt},
      {"", std::nullopt},
      {(root_ / "work" / "notes.").string(), "txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(suggest(c.typed), c.rest) << c.typed;
}

}  // namespace
}  // namespace maskfield
