/*
 * Checks a history kept in a file, one entry to a line with the newest last: adding an entry drops
 * its earlier copy, appends it and trims the oldest. The fixture gives a test a path in a folder
 * of its own, where no file exists until the test or AddToHistory makes one. Tests add entries,
 * then compare what ReadHistory returns or the raw text, and some count the folder's contents to
 * see that nothing else is left there. The last test does this after ten processes have written at
 * once.
 */
#include <maskfield/prompt/history_file.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace maskfield::prompt {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class HistoryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("history-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    file_ = folder_ / "history";
  }
  void TearDown() override {
    // A test may have taken the folder's write permission away, and without it remove_all could
    // not delete what is inside.
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
  }
  std::string Contents() const {
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path folder_;
  fs::path file_;
};

TEST(HistoryTest, TheNewestLastWithoutAnEarlierCopy) {
  EXPECT_EQ(WithNewest({"a", "b", "c"}, "b"), (Lines{"a", "c", "b"}));
  EXPECT_EQ(WithNewest({}, "a"), (Lines{"a"}));
  EXPECT_EQ(WithNewest({"a", "b", "c"}, "d", 3), (Lines{"b", "c", "d"}));
  // The earlier copy goes before the limit is applied: "b", "c" and the new "a" make three, and a
  // limit of 2 then drops "b".
  EXPECT_EQ(WithNewest({"a", "b", "c"}, "a", 2), (Lines{"c", "a"}));
}

TEST_F(HistoryFileTest, AMissingFileIsEmptyAndIsCreatedForItsOwnerAlone) {
  const HistoryRead missing = ReadHistory(file_);
  EXPECT_TRUE(missing.entries.empty());
  EXPECT_FALSE(missing.fault);
  EXPECT_EQ(AddToHistory(file_, "one"), std::nullopt);
  EXPECT_EQ(AddToHistory(file_, "two"), std::nullopt);
  EXPECT_EQ(AddToHistory(file_, "one"), std::nullopt);
  EXPECT_EQ(Contents(), "two\none\n");
  EXPECT_EQ(ReadHistory(file_).entries, (Lines{"two", "one"}));
  struct stat status {};
  ASSERT_EQ(stat(file_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  // Nothing else is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(HistoryFileTest, KeepsTheNewestFiveHundred) {
  {
    std::ofstream full(file_);
    for (int i = 0; i < 501; ++i) full << i << "\n";
  }
  ASSERT_EQ(AddToHistory(file_, "new"), std::nullopt);
  const Lines entries = ReadHistory(file_).entries;
  ASSERT_EQ(entries.size(), kHistoryLimit);
  // The file held 0 to 500, which is 501 lines, and "new" makes 502. Keeping 500 drops "0" and
  // "1", so "2" is the oldest left.
  EXPECT_EQ(entries.front(), "2");
  EXPECT_EQ(entries.back(), "new");
}

TEST_F(HistoryFileTest, ReadsLinesOfAnyEndingAndSkipsEmptyOnes) {
  std::ofstream(file_) << "a\r\n\nb\nc";
  EXPECT_EQ(ReadHistory(file_).entries, (Lines{"a", "b", "c"}));
}

TEST_F(HistoryFileTest, WhatCannotBeReadOrWrittenIsAFaultNamingIt) {
  fs::create_directories(file_);  // a directory where the file should be
  const HistoryRead read = ReadHistory(file_);
  ASSERT_TRUE(read.fault);
  EXPECT_NE(read.fault->find("cannot be read"), std::string::npos);
  EXPECT_TRUE(read.entries.empty());
  fs::remove(file_);
  if (geteuid() != 0) {  // root writes anywhere
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    const auto fault = AddToHistory(file_, "x");
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->find("cannot be written"), std::string::npos);
  }
}

TEST_F(HistoryFileTest, PromptsSubmittingAtOnceLeaveWholeLines) {
  std::vector<pid_t> children;
  for (int i = 0; i < 10; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const std::string value = "value number " + std::to_string(i) + std::string(200, 'x');
      for (int round = 0; round < 20; ++round) AddToHistory(file_, value);
      // The child has to end here: returning would run the rest of the test, and the tests after
      // it, a second time in the child. _exit also skips the exit handlers inherited from the
      // parent.
      _exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) waitpid(child, nullptr, 0);
  const Lines entries = ReadHistory(file_).entries;
  ASSERT_FALSE(entries.empty());
  for (const std::string& entry : entries) {
    EXPECT_TRUE(entry.starts_with("value number ")) << entry;
    // The prefix has 13 characters, the child's number one digit and the filling 200. Any other
    // length would mean a line cut short or two values run together.
    EXPECT_EQ(entry.size(), 13 + 1 + 200u) << entry;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace maskfield::prompt
