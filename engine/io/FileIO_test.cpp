#include "engine/io/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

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
  // The interrupted write left its temporary beside the target; listings do
  // not show it.
  const std::vector<std::string> left = FileIO::TemporariesOf(target);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(std::filesystem::path(left[0]).parent_path(), std::filesystem::path(dir_));
  EXPECT_EQ(FileIO::ReadAllBytes(left[0]), "new");
  EXPECT_EQ(FileIO::ListFiles(dir_), std::vector<std::string>{"save.dat"});

  FileIO::SetFailBeforeRenameForTesting(false);
  ASSERT_TRUE(FileIO::WriteAllText(target, "newer"));
  EXPECT_EQ(FileIO::ReadAllText(target), "newer");
  EXPECT_TRUE(FileIO::TemporariesOf(target).empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

TEST_F(FileIOTest, TwoWritersRacingOnOneFileLeaveOneWholeVersion) {
  const std::string target = Path("shared.dat");
  // Versions of different lengths, so a cut or mixed file cannot pass for one.
  const std::string versions[] = {std::string(48 * 1024, 'a'), std::string(80 * 1024, 'b')};
  ASSERT_TRUE(FileIO::WriteAllBytes(target, versions[0]));
  std::atomic<bool> writing{true};
  std::atomic<int> failedWrites{0};
  std::atomic<int> badReads{0};
  std::thread reader([&] {
    while (writing) {
      const std::optional<std::string> seen = FileIO::ReadAllBytes(target);
      if (!seen || (*seen != versions[0] && *seen != versions[1])) ++badReads;
    }
  });
  std::vector<std::thread> writers;
  for (const std::string& version : versions) {
    writers.emplace_back([&] {
      for (int i = 0; i < 150; ++i) {
        if (!FileIO::WriteAllBytes(target, version)) ++failedWrites;
      }
    });
  }
  for (std::thread& w : writers) w.join();
  writing = false;
  reader.join();
  EXPECT_EQ(failedWrites, 0);
  EXPECT_EQ(badReads, 0);
  const std::optional<std::string> last = FileIO::ReadAllBytes(target);
  EXPECT_TRUE(last == versions[0] || last == versions[1]);
  EXPECT_TRUE(FileIO::TemporariesOf(target).empty());
}

TEST_F(FileIOTest, ANameThatFitsCanBeWrittenWhateverItsLength) {
  // The temporary is never the name that passes the file-name limit.
  for (size_t length : {size_t{1}, size_t{40}, size_t{250}, size_t{255}}) {
    const std::string target = Path(std::string(length, 'n'));
    ASSERT_TRUE(FileIO::WriteAllText(target, "x")) << length;
    EXPECT_EQ(FileIO::ReadAllText(target), "x") << length;
    FileIO::SetFailBeforeRenameForTesting(true);
    EXPECT_FALSE(FileIO::WriteAllText(target, "y"));
    FileIO::SetFailBeforeRenameForTesting(false);
    const std::vector<std::string> left = FileIO::TemporariesOf(target);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_LE(std::filesystem::path(left[0]).filename().string().size(), std::max<size_t>(length, 32)) << length;
    ASSERT_TRUE(FileIO::Delete(left[0]));
  }
}

TEST_F(FileIOTest, APathWithAnEmbeddedNulIsRefused) {
  // The system would stop reading the path at the NUL: "a\0b" would be "a".
  const std::string cut = Path("a");
  const std::string path = cut + std::string(1, '\0') + "b";
  ASSERT_TRUE(FileIO::WriteAllText(cut, "kept"));
  EXPECT_FALSE(FileIO::WriteAllText(path, "x"));
  EXPECT_EQ(FileIO::ReadAllText(cut), "kept");
  EXPECT_EQ(FileIO::ReadAllBytes(path), std::nullopt);
  EXPECT_FALSE(FileIO::Exists(path));
  EXPECT_FALSE(FileIO::Delete(path));
  EXPECT_TRUE(FileIO::Exists(cut));
  EXPECT_FALSE(FileIO::CreateDirectories(dir_ + std::string(1, '\0') + "d"));
  EXPECT_FALSE(FileIO::DirectoryExists(dir_ + std::string(1, '\0')));
  EXPECT_TRUE(FileIO::ListFiles(dir_ + std::string(1, '\0')).empty());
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
