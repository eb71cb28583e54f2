#pragma once
// Facts about the device the client reports. Headless there is no real
// hardware to ask, so every value is a setting with an iPhone-like default.

#include <cstdint>
#include <string>

namespace engine {

enum class RenderTextureFormat : int32_t {
  ARGB32 = 0,
  Depth = 1,
  ARGBHalf = 2,
  Shadowmap = 3,
  RGB565 = 4,
  ARGB4444 = 5,
  ARGB1555 = 6,
  Default = 7,
};

enum class TextureFormat : int32_t {
  Alpha8 = 1,
  ARGB4444 = 2,
  RGB24 = 3,
  RGBA32 = 4,
  ARGB32 = 5,
  RGB565 = 7,
  DXT1 = 10,
  DXT5 = 12,
  RGBA4444 = 13,
  PVRTC_RGB2 = 30,
  PVRTC_RGBA2 = 31,
  PVRTC_RGB4 = 32,
  PVRTC_RGBA4 = 33,
  ETC_RGB4 = 34,
};

class SystemInfo {
 public:
  // 32 lowercase hex digits, stable across runs: made once from
  // std::random_device and kept in persistentDataPath()/device_id. A missing
  // or malformed file gets a new id. SetDeviceUniqueIdentifier overrides it
  // for this process without touching the file.
  static std::string deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::string id);
  static std::string DeviceIdFilePath();

  static const std::string& deviceModel();
  static void SetDeviceModel(std::string model);
  static const std::string& deviceName();
  static void SetDeviceName(std::string name);
  static const std::string& operatingSystem();
  static void SetOperatingSystem(std::string os);

  // Megabytes.
  static int32_t systemMemorySize();
  static void SetSystemMemorySize(int32_t mb);
  static int32_t graphicsMemorySize();
  static void SetGraphicsMemorySize(int32_t mb);
  static int32_t processorCount();
  static void SetProcessorCount(int32_t count);
  // 30 = shader model 3.0.
  static int32_t graphicsShaderLevel();
  static void SetGraphicsShaderLevel(int32_t level);

  static bool supportsImageEffects();
  static void SetSupportsImageEffects(bool supported);
  static bool supportsRenderTextures();
  static void SetSupportsRenderTextures(bool supported);
  // Every listed render texture format is supported by default.
  static bool SupportsRenderTextureFormat(RenderTextureFormat format);
  static void SetSupportsRenderTextureFormat(RenderTextureFormat format, bool supported);
  // By default the formats of an iPhone GPU: all listed ones but DXT1 and DXT5.
  static bool SupportsTextureFormat(TextureFormat format);
  static void SetSupportsTextureFormat(TextureFormat format, bool supported);

  static void ResetForTesting();
};

}  // namespace engine
