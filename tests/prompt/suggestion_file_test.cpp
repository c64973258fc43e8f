/*
 * Reads a small file as a list of suggestions, then deletes it and expects an error text instead.
 */
#include <maskfield/prompt/suggestion_file.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace maskfield::prompt {
namespace {

using Items = std::vector<std::string>;

TEST(SuggestionFileTest, OneSuggestionALine) {
  // The process id keeps test runs at the same time apart.
  const auto file =
      std::filesystem::temp_directory_path() / ("suggestions-" + std::to_string(getpid()));
  // The temporary stream closes at the end of this statement, so the text is written before the
  // read.
  std::ofstream(file) << "Prague\r\n\nParis\nPorto";
  EXPECT_EQ(std::get<Items>(ReadSuggestionFile(file)), (Items{"Prague", "Paris", "Porto"}));
  std::filesystem::remove(file);
  const auto missing = ReadSuggestionFile(file);
  ASSERT_TRUE(std::holds_alternative<std::string>(missing));
  EXPECT_NE(std::get<std::string>(missing).find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace maskfield::prompt
