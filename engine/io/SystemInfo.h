#pragma once
// Facts about the device the client reports. Headless there is no real
// hardware to ask, so every value is a setting with an iPhone-like default.

#include <cstdint>
#include <string>

#include "engine/media/TextureFormats.h"

namespace engine {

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

  static void ResetToStart();
};

}  // namespace engine
