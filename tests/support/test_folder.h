#pragma once
// A folder of the running test's own under the system's temporary folder: empty when made, gone
// with the object. Its name carries the test's, the process's and a count, so tests running side
// by side never share one.
//
//   TestFolder folder;
//   WriteFileText(folder.dir() / "a.json", "{}");
//   EXPECT_EQ(ReadFileText(folder.dir() / "a.json"), "{}");
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The whole of a file (empty when there is none).
inline std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces a file with the text.
inline void WriteFileText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class TestFolder {
 public:
  TestFolder() {
    static int folders = 0;
    std::string test = "test";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      test = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(test.begin(), test.end(), '/', '_');  // parameterised tests are named "Name/0"
    _dir = std::filesystem::temp_directory_path() /
           (test + "_" + std::to_string(::getpid()) + "_" + std::to_string(++folders));
    Wipe();
  }
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& dir() const { return _dir; }
  // Empties the folder.
  void Wipe() const {
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
  }

 private:
  std::filesystem::path _dir;
};

}  // namespace testing_support
