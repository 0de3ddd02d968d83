/*
 * Checks moving, replacing, syncing, listing and removing files against real ones in a folder the
 * fixture owns. The fixture turns short names into paths there and reads contents back, so the
 * tests can look at the disk as well as at the returned result.
 */
#include "platform/storage/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/test_folder.h"

namespace {

class FileIoTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return (folder.dir() / name).string(); }
  static std::string Read(const std::string& path) { return testing_support::ReadFileText(path); }
  testing_support::TestFolder folder;
};

TEST_F(FileIoTest, AMoveNeverReplacesWhatHasTheName) {
  ASSERT_TRUE(eng::ReplaceFile(Path("a"), "first").ok);
  ASSERT_TRUE(eng::ReplaceFile(Path("b"), "second").ok);
  EXPECT_EQ(eng::MoveFileNoReplace(Path("a"), Path("b")), eng::MoveResult::TargetExists);
  EXPECT_EQ(Read(Path("a")), "first");
  EXPECT_EQ(Read(Path("b")), "second");
  // The refused move left its source in place, so it can now go to a free name. The last move
  // fails because this one took the file away.
  EXPECT_EQ(eng::MoveFileNoReplace(Path("a"), Path("c")), eng::MoveResult::Moved);
  EXPECT_EQ(Read(Path("c")), "first");
  EXPECT_EQ(eng::MoveFileNoReplace(Path("a"), Path("d")), eng::MoveResult::Failed) << "nothing left to move";
}

TEST_F(FileIoTest, AReplacedFileIsWholeAndSyncsWithoutATemporaryLeft) {
  ASSERT_TRUE(eng::ReplaceFile(Path("save"), "old").ok);
  ASSERT_TRUE(eng::ReplaceFile(Path("save"), "new").ok);
  EXPECT_EQ(Read(Path("save")), "new");
  EXPECT_TRUE(eng::SyncFileToDisk(Path("save")).ok);
  EXPECT_FALSE(eng::SyncFileToDisk(Path("missing")).ok);
  auto names = eng::FileNamesIn(folder.dir().string());
  std::sort(names.begin(), names.end());
  // Comparing the whole listing catches a leftover under whatever name, and shows that the failed
  // sync did not create its file.
  EXPECT_EQ(names, std::vector<std::string>({"save"}));
  EXPECT_TRUE(eng::RemovePath(Path("save")));
  EXPECT_TRUE(eng::FileNamesIn(folder.dir().string()).empty());
}

}  // namespace
