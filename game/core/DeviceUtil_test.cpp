/*
 * Exercises the device services against the engine's settable platform, generation and identifier.
 * The fixture restarts the client session around each test, because the data path is cached in
 * static state and would otherwise carry over from one test to the next. The path test also
 * restarts halfway, to see the path worked out anew for a second platform.
 */
#include "game/core/DeviceUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/io/IoTestFixture_test.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

class DeviceUtilTest : public engine::IoTestFixture {
 protected:
  void SetUp() override {
    IoTestFixture::SetUp();
    ClientSession::Restart();
  }
  // Mirrors SetUp: the session restarts while the engine fixture is still in place, and the base
  // is torn down last.
  void TearDown() override {
    ClientSession::Restart();
    IoTestFixture::TearDown();
  }
};

TEST_F(DeviceUtilTest, GenerationAndItsName) {
  engine::IosDevice::SetGeneration(engine::DeviceGeneration::iPhone4S);
  EXPECT_EQ(DeviceUtil::GetDeviceGeneration(), 11);
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(DeviceUtil::GetDeviceGeneration(), 0);

  // The fallback text is taken from the code itself, so the test fixes which numbers lack a name,
  // not the wording. The numbers tried next lie just outside the two named ranges.
  const std::string fallback = DeviceUtil::GetGenerationName(0);
  EXPECT_EQ(DeviceUtil::GetGenerationName(17), fallback);
  EXPECT_EQ(DeviceUtil::GetGenerationName(-1), fallback);
  EXPECT_EQ(DeviceUtil::GetGenerationName(10004), fallback);
  EXPECT_EQ(DeviceUtil::GetGenerationName(11), "iPhone 4S");
  EXPECT_EQ(DeviceUtil::GetGenerationName(16), "iPad 4");
  EXPECT_EQ(DeviceUtil::GetGenerationName(10002), "iPad (new model)");
}

TEST_F(DeviceUtilTest, HexDigestsAndCounts) {
  EXPECT_EQ(DeviceUtil::Md5HexOfText(""), "d41d8cd98f00b204e9800998ecf8427e");
  // The length is given because the first byte is NUL, which would end the literal at once. 0x0f
  // checks that the leading zero is kept, 0xa0 and 0xff the bytes above 127.
  EXPECT_EQ(DeviceUtil::ToHex(std::string("\x00\x0f\xa0\xff", 4)), "000fa0ff");
  engine::SystemInfo::SetDeviceUniqueIdentifier("abc");
  // rfind from position 0 finds the text only at the very start, so this is a prefix check that
  // leaves the suffix open.
  EXPECT_EQ(DeviceUtil::GetDeviceId().rfind("abc", 0), 0u);

  const std::pair<int32_t, const char*> counts[] = {
      {0, "0"}, {-5, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {2147483647, "2,147,483,647"}};
  for (const auto& [n, text] : counts) EXPECT_EQ(DeviceUtil::FormatCount(n), text) << n;
}

// A cached picture's name comes from the whole address: addresses that end
// alike or differ only in their query get names of their own, and no part of
// the address (a path, a token) reaches the file system.
TEST_F(DeviceUtilTest, PictureFileStemsAreAHashOfTheWholeAddress) {
  const char* addresses[] = {
      "http://host/pics/face.png", "http://other/pics/face.png", "http://host/pics/face.png?v=2",
      "http://host/a\\..\\b?x=1.png", "../../etc/passwd", "",
  };
  std::set<std::string> stems;
  for (const char* address : addresses) {
    const std::string stem = DeviceUtil::FileStemFromUrl(address);
    // An MD5 digest has 16 bytes, at two hex digits each.
    EXPECT_EQ(stem.size(), 32u) << address;
    EXPECT_EQ(stem.find_first_not_of("0123456789abcdef"), std::string::npos) << address;
    EXPECT_EQ(stem, DeviceUtil::FileStemFromUrl(address)) << address;
    stems.insert(stem);
  }
  // The set drops duplicates, so equal sizes mean that no two addresses share a stem.
  EXPECT_EQ(stems.size(), std::size(addresses));
  EXPECT_EQ(DeviceUtil::FileStemFromUrl("http://host/pics/face.png"), DeviceUtil::Md5HexOfText("http://host/pics/face.png"));
}

TEST_F(DeviceUtilTest, DataPathIsComputedOnce) {
  EXPECT_EQ(DeviceUtil::GetDataPath(), engine::Application::persistentDataPath() + "/");

  // A client started again on another platform works out its own path.
  ClientSession::Restart();
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  const std::string path = DeviceUtil::GetDataPath();
  EXPECT_EQ(path, engine::Application::dataPath() + "/savedata/");
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // With the folder gone, the next call shows whether the path comes from the cache: a fresh
  // computation would create the folder again.
  std::filesystem::remove_all(path);
  EXPECT_EQ(DeviceUtil::GetDataPath(), path);
  EXPECT_FALSE(std::filesystem::exists(path));  // not created again
}

}  // namespace
}  // namespace game
