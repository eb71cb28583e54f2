/*
 * Checks how the device id is created, stored, read again, replaced and overridden, and how format
 * support is switched and restored. The id tests compare the getter's answer with the text of the
 * id file. Restarting every service but Application imitates a relaunch over the same data root.
 */
#include "engine/io/SystemInfo.h"

#include <gtest/gtest.h>

#include "engine/io/IoTestFixture_test.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

using SystemInfoTest = IoTestFixture;

bool IsHex32(const std::string& id) {
  // The length check matters on its own: find_first_not_of also returns npos for an empty string.
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(SystemInfoTest, DeviceIdIsMadeOnceAndReadBackAfterAReset) {
  const std::string id = SystemInfo::deviceUniqueIdentifier();
  EXPECT_TRUE(IsHex32(id)) << id;
  // Spelling the path out pins where the file lives, instead of relying on DeviceIdFilePath().
  EXPECT_EQ(FileIO::ReadAllText(Path("persistent/device_id")), id);
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

  // A relaunch over the same data root reads the same id.
  Services::RestartAllBut(Service::Application);
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

  // Another data root is another device.
  Application::SetDataRoot(Path("other"));
  // No restart comes before this read, so changing the root alone must be enough to drop the
  // earlier id.
  const std::string other = SystemInfo::deviceUniqueIdentifier();
  EXPECT_TRUE(IsHex32(other));
  EXPECT_NE(other, id);
}

TEST_F(SystemInfoTest, MalformedDeviceIdFileIsReplaced) {
  ASSERT_TRUE(FileIO::CreateDirectories(Path("persistent")));
  ASSERT_TRUE(FileIO::WriteAllText(SystemInfo::DeviceIdFilePath(), "../not-an-id"));
  // Must be in place before the id is first read, because that read is what logs the warning.
  LogCapture log;
  const std::string id = SystemInfo::deviceUniqueIdentifier();
  EXPECT_TRUE(IsHex32(id));
  EXPECT_EQ(FileIO::ReadAllText(SystemInfo::DeviceIdFilePath()), id);
  EXPECT_EQ(log.Count(LogType::Warning), 1u);

  // A trailing line end (a hand-edited file) is accepted at the next launch.
  ASSERT_TRUE(FileIO::WriteAllText(SystemInfo::DeviceIdFilePath(), id + "\n"));
  Services::RestartAllBut(Service::Application);
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
}

TEST_F(SystemInfoTest, OverrideWinsWithoutTouchingTheFile) {
  SystemInfo::SetDeviceUniqueIdentifier("fixed-id");
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "fixed-id");
  // No id was requested before the override, so this also shows that the getter creates no file
  // while one is set.
  EXPECT_FALSE(FileIO::Exists(SystemInfo::DeviceIdFilePath()));
}

TEST_F(SystemInfoTest, FormatSupportIsSettable) {
  EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGB565));
  EXPECT_TRUE(SystemInfo::SupportsTextureFormat(TextureFormat::PVRTC_RGBA4));
  EXPECT_FALSE(SystemInfo::SupportsTextureFormat(TextureFormat::DXT5));

  SystemInfo::SetSupportsRenderTextureFormat(RenderTextureFormat::RGB565, false);
  SystemInfo::SetSupportsTextureFormat(TextureFormat::DXT5, true);
  EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGB565));
  // Switching one format off must leave the others as they were.
  EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Default));
  EXPECT_TRUE(SystemInfo::SupportsTextureFormat(TextureFormat::DXT5));

  SystemInfo::ResetToStart();
  EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGB565));
  EXPECT_FALSE(SystemInfo::SupportsTextureFormat(TextureFormat::DXT5));
}

}  // namespace
}  // namespace engine
