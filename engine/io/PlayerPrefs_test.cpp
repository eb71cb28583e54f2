#include "engine/io/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <functional>

#include "engine/io/IoTestFixture_test.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

using namespace std::string_literals;

class PlayerPrefsTest : public IoTestFixture {
 protected:
  // A new run over the same data root: the next call reads the file again.
  void Reload() {
    RestartEngineServices();
    Application::SetDataRoot(dir_);
  }

  static void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFu);
  }
  // A file with a correct header and checksum around the given entry bytes,
  // so only the entry checks can refuse it.
  static std::string SealedFile(uint32_t count, const std::string& entries) {
    std::string out = "VPRF";
    PutU32(out, 1);
    PutU32(out, count);
    out += entries;
    PutU32(out, static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size()))));
    return out;
  }
  static std::string IntEntry(const std::string& key, uint32_t value) {
    std::string e(1, '\1');
    PutU32(e, static_cast<uint32_t>(key.size()));
    e += key;
    PutU32(e, value);
    return e;
  }
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReload) {
  const std::string oddKey = "k\xC3\xA9y\0\xF0\x9F\x98\x80"s;
  const std::string oddValue = "line\nwith\0nul\xE2\x82\xAC"s;
  PlayerPrefs::SetInt("level", -123456);
  PlayerPrefs::SetInt("max", INT32_MAX);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("nan", std::nanf(""));
  PlayerPrefs::SetString(oddKey, oddValue);
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetInt("replaced", 1);
  PlayerPrefs::SetString("replaced", "now a string");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(FileIO::Exists(Path("persistent/prefs.dat")));

  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), -123456);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT32_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_EQ(PlayerPrefs::GetString(oddKey), oddValue);
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
  EXPECT_EQ(PlayerPrefs::GetString("replaced"), "now a string");
}

TEST_F(PlayerPrefsTest, ChangesWithoutSaveAreNotOnDisk) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("a", 2);
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, AnotherTypeUnderTheKeyGivesTheDefault) {
  PlayerPrefs::SetString("s", "5");
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 5.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("s", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("s", 7.5f), 7.5f);
  EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetFloat("i", 7.5f), 7.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("f", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_TRUE(PlayerPrefs::HasKey("s"));  // the key is there all the same
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreSaved) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::DeleteKey("b");
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);

  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, MissingFileGivesEmptyStoreAndOneLogLine) {
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PlayerPrefsTest, DamagedFileGivesEmptyStoreAndOneLogLine) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("text", "some value");
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string good = *FileIO::ReadAllBytes(PlayerPrefs::FilePath());

  const struct {
    const char* what;
    std::function<std::string()> bytes;
  } cases[] = {
      {"empty", [] { return ""s; }},
      {"text", [] { return "hello, I am not a preferences file"s; }},
      {"cut in half", [&] { return good.substr(0, good.size() / 2); }},
      {"last byte cut", [&] { return good.substr(0, good.size() - 1); }},
      {"one byte changed", [&] { std::string b = good; b[b.size() / 2] ^= 0x20; return b; }},
      {"byte appended", [&] { return good + "x"; }},
      {"count larger than file", [] { return SealedFile(0xFFFFFFFFu, IntEntry("a", 1)); }},
      {"one entry missing", [] { return SealedFile(2, IntEntry("a", 1)); }},
      {"key longer than file", [] {
         std::string e(1, '\1');
         PutU32(e, 1000);
         return SealedFile(1, e + "abcd");
       }},
      {"unknown type", [] { std::string e = IntEntry("a", 1); e[0] = '\x09'; return SealedFile(1, e); }},
      {"duplicate key", [] { return SealedFile(2, IntEntry("a", 1) + IntEntry("a", 2)); }},
      {"bytes after entries", [] { return SealedFile(1, IntEntry("a", 1) + "zz"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(FileIO::WriteAllBytes(PlayerPrefs::FilePath(), c.bytes()));
    Reload();
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a", 42), 42);
    EXPECT_FALSE(PlayerPrefs::HasKey("text"));
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("prefs.dat"));
  }

  // A well-formed sealed file is read, so the cases above fail for their own reason.
  ASSERT_TRUE(FileIO::WriteAllBytes(PlayerPrefs::FilePath(), SealedFile(1, IntEntry("a", 7))));
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 7);

  // The store stays usable and the next save replaces the damaged file.
  ASSERT_TRUE(FileIO::WriteAllBytes(PlayerPrefs::FilePath(), "junk"));
  Reload();
  PlayerPrefs::SetInt("after", 5);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 5);
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsOldFileAndChangesPending) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("a", 2);

  FileIO::SetFailBeforeRenameForTesting(true);
  {
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(LogType::Error), 1u);
  }
  FileIO::SetFailBeforeRenameForTesting(false);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  ASSERT_TRUE(PlayerPrefs::Save());  // still pending, so written now
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, ChangedDataRootReloadsAndKeepsPendingChangesWhereTheyWereMade) {
  PlayerPrefs::SetInt("where", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("pending", 2);

  Application::SetDataRoot(Path("other"));
  EXPECT_FALSE(PlayerPrefs::HasKey("where"));
  PlayerPrefs::SetInt("where", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(FileIO::Exists(Path("other/persistent/prefs.dat")));

  Application::SetDataRoot(dir_);
  EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("pending"), 2);
}

}  // namespace
}  // namespace engine
