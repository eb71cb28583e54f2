/*
 * Checks the keychain through its file as well as its calls. The tests store items, then change
 * the file's mode, owner, bytes or location, and look at what the next Get returns, what was
 * logged and what the file looks like afterwards. ReloadForTesting is the hinge: it drops the
 * items in memory, so the following call has to read the file. Where a test leaves it out, that is
 * because nothing was read yet, the data root moved, or the copy in memory is the thing under
 * test.
 */
#include "engine/platform/Keychain.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <functional>

#include "engine/io/FileIO.h"
#include "engine/platform/PlatformTestFixture_test.h"

namespace engine {
namespace {

class KeychainTest : public PlatformTest {
 protected:
  // Keeps only the permission bits, so the file type held in st_mode does not disturb a comparison
  // with 0600.
  static mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
  }
};

TEST_F(KeychainTest, ItemsSurviveAReloadInAnOwnerOnlyFile) {
  ASSERT_TRUE(Keychain::Set("game.identity", "device", "id-123"));
  // The explicit length keeps the embedded NUL: built from the bare literal, the string would end
  // after "bin" instead of holding 7 bytes.
  ASSERT_TRUE(Keychain::Set("game.identity", "backup", std::string("bin\0ary", 7)));
  ASSERT_TRUE(Keychain::Set("other.service", "device", "x"));
  ASSERT_TRUE(Keychain::Set("game.identity", "device", "id-456"));  // replaces
  ASSERT_TRUE(Keychain::Delete("other.service", "device"));
  EXPECT_TRUE(Keychain::Delete("never.stored", "device"));  // nothing to delete is fine

  const std::string path = Keychain::FilePath();
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_TRUE(FileIO::TemporariesOf(path).empty());

  Keychain::ReloadForTesting();
  EXPECT_EQ(Keychain::Get("game.identity", "device"), "id-456");
  EXPECT_EQ(Keychain::Get("game.identity", "backup"), std::string("bin\0ary", 7));
  EXPECT_EQ(Keychain::Get("other.service", "device"), std::nullopt);
  EXPECT_EQ(Keychain::Get("game.identity", "nobody"), std::nullopt);
  EXPECT_EQ(log().Count(LogType::Error), 0u);
  // The first recorded call is still the Set from the top, so the call record survives
  // ReloadForTesting; had it been cleared there, a Get would come first.
  EXPECT_EQ(Keychain::calls().front().operation, "Set");
}

TEST_F(KeychainTest, TheFileIsOwnerOnlyWhateverTheUmask) {
  // A file created with mode 0600 under this mask ends up as 0600 & ~0277 = 0400, so asking for
  // 0600 at creation is not enough to pass.
  const mode_t old = ::umask(0277);  // would leave the owner read-only
  const bool stored = Keychain::Set("s", "a", "v1") && Keychain::Set("s", "a", "v2");
  ::umask(old);
  // Asserted only after the mask is restored: a failing ASSERT returns from the test, and the
  // umask belongs to the whole process.
  ASSERT_TRUE(stored);
  EXPECT_EQ(ModeOf(Keychain::FilePath()), 0600u);
  Keychain::ReloadForTesting();
  EXPECT_EQ(Keychain::Get("s", "a"), "v2");
}

TEST_F(KeychainTest, LoosePermissionsAreTightenedOnLoad) {
  ASSERT_TRUE(Keychain::Set("s", "a", "v"));
  ASSERT_EQ(::chmod(Keychain::FilePath().c_str(), 0644), 0);
  Keychain::ReloadForTesting();
  // This Get triggers the load that tightens the mode, so it has to come before the mode is
  // checked.
  EXPECT_EQ(Keychain::Get("s", "a"), "v");
  EXPECT_EQ(ModeOf(Keychain::FilePath()), 0600u);
}

TEST_F(KeychainTest, AFileOfAnotherOwnerIsRefused) {
  ASSERT_TRUE(Keychain::Set("s", "a", "planted"));
  // Another user's file: its owner could read or change it whatever its mode.
  if (::chown(Keychain::FilePath().c_str(), ::geteuid() + 4242, static_cast<gid_t>(-1)) != 0) {
    GTEST_SKIP() << "changing a file's owner needs privileges";
  }
  // Mode 0644 alone would be tightened and accepted, as the test above shows, so the refusal below
  // comes from the owner.
  ASSERT_EQ(::chmod(Keychain::FilePath().c_str(), 0644), 0);
  Keychain::ReloadForTesting();
  EXPECT_EQ(Keychain::Get("s", "a"), std::nullopt);
  EXPECT_EQ(log().Count(LogType::Error), 1u);
  // The next write replaces it with a file of our own.
  ASSERT_TRUE(Keychain::Set("s", "a", "mine"));
  struct stat st {};
  ASSERT_EQ(::stat(Keychain::FilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(KeychainTest, ACorruptFileGivesAnEmptyKeychainAndOneLogLine) {
  ASSERT_TRUE(Keychain::Set("svc", "acct", "hunter2-secret"));
  const std::string path = Keychain::FilePath();
  // Taken once, so each corruption starts from the same good bytes and not from the previous
  // damage.
  const std::string good = *FileIO::ReadAllBytes(path);

  struct Corruption {
    const char* name;
    std::function<std::string(std::string)> apply;
  };
  const std::vector<Corruption> corruptions = {
      {"empty", [](std::string) { return std::string(); }},
      {"truncated", [](std::string b) { return b.substr(0, b.size() - 5); }},
      {"bad magic",
       [](std::string b) {
         b[0] = 'X';
         return b;
       }},
      {"flipped value byte",
       [](std::string b) {
         // The last four bytes are the checksum, so size - 6 lies in front of it. One bit changes
         // and the length stays the same, which a length check cannot notice.
         b[b.size() - 6] ^= 0x20;
         return b;
       }},
      {"trailing bytes", [](std::string b) { return b + "zz"; }},
      {"text", [](std::string) { return std::string("svc=acct:hunter2"); }},
  };
  for (const Corruption& c : corruptions) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the count of one error below belongs to this corruption alone.
    log().Clear();
    ASSERT_TRUE(FileIO::WriteAllBytes(path, c.apply(good)));
    Keychain::ReloadForTesting();
    EXPECT_EQ(Keychain::Get("svc", "acct"), std::nullopt);
    EXPECT_EQ(log().Count(LogType::Error), 1u);
    EXPECT_TRUE(log().Contains("corrupt"));
    EXPECT_FALSE(log().Contains("hunter2"));
  }

  // The next write replaces the bad file with a good one.
  ASSERT_TRUE(Keychain::Set("svc", "acct", "fresh"));
  Keychain::ReloadForTesting();
  EXPECT_EQ(Keychain::Get("svc", "acct"), "fresh");
}

TEST_F(KeychainTest, ACountTheBytesCannotHoldIsRefusedBeforeAllocating) {
  // A well-formed file (checksum included) claiming 2^32 - 1 items.
  std::string bytes = "VKC1";
  bytes += std::string("\xFF\xFF\xFF\xFF", 4);
  // The checksum has to be right; otherwise the file would be refused for that and the item count
  // would never be tested.
  const uint32_t crc = static_cast<uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  // Stored low byte first: a checksum of 0x12345678 is appended as 78 56 34 12.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  ASSERT_TRUE(FileIO::WriteAllBytes(Keychain::FilePath(), bytes));
  EXPECT_EQ(Keychain::Get("s", "a"), std::nullopt);
  EXPECT_TRUE(log().Contains("corrupt"));
}

TEST_F(KeychainTest, AFailedWriteKeepsThePreviousContent) {
  ASSERT_TRUE(Keychain::Set("s", "a", "kept"));
  const std::string path = Keychain::FilePath();
  ASSERT_TRUE(std::filesystem::remove(path));
  // A file cannot be renamed over a directory, so the write fails at its last step.
  ASSERT_TRUE(std::filesystem::create_directory(path));  // the rename cannot land
  EXPECT_FALSE(Keychain::Set("s", "b", "lost"));
  EXPECT_EQ(Keychain::Get("s", "b"), std::nullopt);
  // Answered from memory without a reload, since no readable file is left at the path.
  EXPECT_EQ(Keychain::Get("s", "a"), "kept");
  EXPECT_FALSE(log().Contains("lost"));
}

TEST_F(KeychainTest, MovingTheDataRootReadsTheKeychainThere) {
  ASSERT_TRUE(Keychain::Set("s", "a", "first root"));
  const std::string other = dir_ + "/other-root";
  Application::SetDataRoot(other);
  // No ReloadForTesting here: the changed root alone has to cause the new read.
  EXPECT_EQ(Keychain::Get("s", "a"), std::nullopt);
  ASSERT_TRUE(Keychain::Set("s", "a", "second root"));
  Application::SetDataRoot(dir_);
  EXPECT_EQ(Keychain::Get("s", "a"), "first root");
}

}  // namespace
}  // namespace engine
