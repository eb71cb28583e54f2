#include "engine/io/FileIO.h"

#include <gtest/gtest.h>

#include "engine/io/IoTestFixture_test.h"

namespace engine {
namespace {

using FileIOTest = IoTestFixture;

TEST_F(FileIOTest, WriteThenReadGivesTheSameBytes) {
  const std::string bytes("a\0b\xff\n", 5);
  ASSERT_TRUE(FileIO::WriteAllBytes(Path("f.bin"), bytes));
  EXPECT_EQ(FileIO::ReadAllBytes(Path("f.bin")), bytes);
  ASSERT_TRUE(FileIO::WriteAllBytes(Path("f.bin"), ""));
  EXPECT_EQ(FileIO::ReadAllBytes(Path("f.bin")), "");
}

TEST_F(FileIOTest, ReadOfMissingFileOrFolderGivesNothing) {
  EXPECT_EQ(FileIO::ReadAllBytes(Path("missing")), std::nullopt);
  EXPECT_EQ(FileIO::ReadAllText(Path("missing")), std::nullopt);
  EXPECT_EQ(FileIO::ReadAllBytes(dir_), std::nullopt);
}

TEST_F(FileIOTest, ReadAllTextStripsOnlyALeadingByteOrderMark) {
  const struct {
    std::string stored, text;
  } cases[] = {
      {"\xEF\xBB\xBFh\xC3\xA9llo", "h\xC3\xA9llo"},
      {"\xEF\xBB\xBF", ""},
      {"plain", "plain"},
      {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(FileIO::WriteAllBytes(Path("t.txt"), c.stored));
    EXPECT_EQ(FileIO::ReadAllText(Path("t.txt")), c.text) << c.stored;
    EXPECT_EQ(FileIO::ReadAllBytes(Path("t.txt")), c.stored);
  }
}

TEST_F(FileIOTest, CrashBeforeRenameKeepsOldFileAndNextWriteCleansUp) {
  const std::string target = Path("save.dat");
  ASSERT_TRUE(FileIO::WriteAllText(target, "old content"));

  FileIO::SetFailBeforeRenameForTesting(true);
  EXPECT_FALSE(FileIO::WriteAllText(target, "new"));
  EXPECT_EQ(FileIO::ReadAllText(target), "old content");
  // The interrupted write left its temporary; listings do not show it.
  EXPECT_EQ(FileIO::ReadAllBytes(FileIO::TempPathFor(target)), "new");
  EXPECT_EQ(FileIO::ListFiles(dir_), std::vector<std::string>{"save.dat"});

  FileIO::SetFailBeforeRenameForTesting(false);
  ASSERT_TRUE(FileIO::WriteAllText(target, "newer"));
  EXPECT_EQ(FileIO::ReadAllText(target), "newer");
  EXPECT_FALSE(std::filesystem::exists(FileIO::TempPathFor(target)));
}

TEST_F(FileIOTest, CrashBeforeRenameOfANewFileLeavesNoTarget) {
  FileIO::SetFailBeforeRenameForTesting(true);
  EXPECT_FALSE(FileIO::WriteAllText(Path("fresh"), "x"));
  EXPECT_FALSE(FileIO::Exists(Path("fresh")));
}

TEST_F(FileIOTest, WriteIntoMissingFolderFailsAndCreatesNothing) {
  EXPECT_FALSE(FileIO::WriteAllText(Path("no/such/file"), "x"));
  EXPECT_FALSE(FileIO::DirectoryExists(Path("no")));
  EXPECT_FALSE(FileIO::WriteAllText(dir_ + "/", "x"));  // a folder name, no file name
}

TEST_F(FileIOTest, FilesAndFolders) {
  const std::string sub = Path("a/b/c");
  ASSERT_TRUE(FileIO::CreateDirectories(sub));
  EXPECT_TRUE(FileIO::CreateDirectories(sub));  // already there
  EXPECT_TRUE(FileIO::DirectoryExists(sub));
  EXPECT_FALSE(FileIO::Exists(sub));

  ASSERT_TRUE(FileIO::WriteAllText(PathCombine(sub, "f"), "x"));
  EXPECT_TRUE(FileIO::Exists(PathCombine(sub, "f")));
  EXPECT_FALSE(FileIO::DirectoryExists(PathCombine(sub, "f")));
  EXPECT_FALSE(FileIO::CreateDirectories(PathCombine(sub, "f")));  // a file is in the way

  EXPECT_TRUE(FileIO::Delete(PathCombine(sub, "f")));
  EXPECT_FALSE(FileIO::Exists(PathCombine(sub, "f")));
  EXPECT_TRUE(FileIO::Delete(PathCombine(sub, "f")));  // already gone
  EXPECT_FALSE(FileIO::Delete(sub));                   // folders are not deleted
  EXPECT_TRUE(FileIO::DirectoryExists(sub));
}

TEST_F(FileIOTest, ListFilesGivesSortedNamesOfFilesOnly) {
  for (const char* name : {"b.txt", "a.txt", "B.txt", "c"}) {
    ASSERT_TRUE(FileIO::WriteAllText(Path(name), name));
  }
  ASSERT_TRUE(FileIO::CreateDirectories(Path("sub")));
  EXPECT_EQ(FileIO::ListFiles(dir_), (std::vector<std::string>{"B.txt", "a.txt", "b.txt", "c"}));
  EXPECT_TRUE(FileIO::ListFiles(Path("missing")).empty());
}

}  // namespace
}  // namespace engine
