#include "engine/io/SystemInfo.h"

#include <optional>
#include <random>
#include <set>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

constexpr std::string_view kDeviceIdFile = "device_id";
constexpr size_t kDeviceIdLength = 32;

struct State {
  std::optional<std::string> deviceIdOverride;
  std::string deviceId;      // as read or made for deviceIdPath
  std::string deviceIdPath;  // empty until first asked
  std::string deviceModel = "iPhone6,1";
  std::string deviceName = "headless";
  std::string operatingSystem = "iOS 12.0";
  int32_t systemMemorySize = 2048;
  int32_t graphicsMemorySize = 512;
  int32_t processorCount = 2;
  int32_t graphicsShaderLevel = 30;
  bool supportsImageEffects = true;
  bool supportsRenderTextures = true;
  std::set<RenderTextureFormat> renderTextureFormats{
      RenderTextureFormat::ARGB32,   RenderTextureFormat::Depth,    RenderTextureFormat::ARGBHalf,
      RenderTextureFormat::Shadowmap, RenderTextureFormat::RGB565,  RenderTextureFormat::ARGB4444,
      RenderTextureFormat::ARGB1555, RenderTextureFormat::Default};
  std::set<TextureFormat> textureFormats{
      TextureFormat::Alpha8,      TextureFormat::ARGB4444,    TextureFormat::RGB24,
      TextureFormat::RGBA32,      TextureFormat::ARGB32,      TextureFormat::RGB565,
      TextureFormat::RGBA4444,    TextureFormat::PVRTC_RGB2,  TextureFormat::PVRTC_RGBA2,
      TextureFormat::PVRTC_RGB4,  TextureFormat::PVRTC_RGBA4, TextureFormat::ETC_RGB4};
};

State& S() {
  static State state;
  return state;
}

bool IsDeviceId(std::string_view id) {
  if (id.size() != kDeviceIdLength) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string NewDeviceId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string id;
  while (id.size() < kDeviceIdLength) {
    uint32_t bits = device();
    for (int i = 0; i < 8 && id.size() < kDeviceIdLength; ++i, bits >>= 4) id += kHex[bits & 0xFu];
  }
  return id;
}

template <typename Format>
void SetMember(std::set<Format>& formats, Format format, bool supported) {
  if (supported) {
    formats.insert(format);
  } else {
    formats.erase(format);
  }
}

}  // namespace

std::string SystemInfo::DeviceIdFilePath() {
  return PathCombine(Application::persistentDataPath(), kDeviceIdFile);
}

std::string SystemInfo::deviceUniqueIdentifier() {
  State& s = S();
  if (s.deviceIdOverride) return *s.deviceIdOverride;
  std::string path = DeviceIdFilePath();
  if (path == s.deviceIdPath) return s.deviceId;
  s.deviceIdPath = path;
  if (std::optional<std::string> stored = FileIO::ReadAllText(path)) {
    std::string_view id = *stored;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.remove_suffix(1);
    if (IsDeviceId(id)) {
      s.deviceId = std::string(id);
      return s.deviceId;
    }
    Debug::LogWarning("SystemInfo: malformed device id file, making a new id");
  }
  s.deviceId = NewDeviceId();
  if (!FileIO::WriteAllText(path, s.deviceId)) {
    // The id still holds for this run; the next run tries to keep one again.
    Debug::LogError("SystemInfo: cannot write " + path);
  }
  return s.deviceId;
}

void SystemInfo::SetDeviceUniqueIdentifier(std::string id) { S().deviceIdOverride = std::move(id); }

const std::string& SystemInfo::deviceModel() { return S().deviceModel; }
void SystemInfo::SetDeviceModel(std::string model) { S().deviceModel = std::move(model); }
const std::string& SystemInfo::deviceName() { return S().deviceName; }
void SystemInfo::SetDeviceName(std::string name) { S().deviceName = std::move(name); }
const std::string& SystemInfo::operatingSystem() { return S().operatingSystem; }
void SystemInfo::SetOperatingSystem(std::string os) { S().operatingSystem = std::move(os); }

int32_t SystemInfo::systemMemorySize() { return S().systemMemorySize; }
void SystemInfo::SetSystemMemorySize(int32_t mb) { S().systemMemorySize = mb; }
int32_t SystemInfo::graphicsMemorySize() { return S().graphicsMemorySize; }
void SystemInfo::SetGraphicsMemorySize(int32_t mb) { S().graphicsMemorySize = mb; }
int32_t SystemInfo::processorCount() { return S().processorCount; }
void SystemInfo::SetProcessorCount(int32_t count) { S().processorCount = count; }
int32_t SystemInfo::graphicsShaderLevel() { return S().graphicsShaderLevel; }
void SystemInfo::SetGraphicsShaderLevel(int32_t level) { S().graphicsShaderLevel = level; }

bool SystemInfo::supportsImageEffects() { return S().supportsImageEffects; }
void SystemInfo::SetSupportsImageEffects(bool supported) { S().supportsImageEffects = supported; }
bool SystemInfo::supportsRenderTextures() { return S().supportsRenderTextures; }
void SystemInfo::SetSupportsRenderTextures(bool supported) { S().supportsRenderTextures = supported; }

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
  return S().renderTextureFormats.count(format) != 0;
}
void SystemInfo::SetSupportsRenderTextureFormat(RenderTextureFormat format, bool supported) {
  SetMember(S().renderTextureFormats, format, supported);
}
bool SystemInfo::SupportsTextureFormat(TextureFormat format) {
  return S().textureFormats.count(format) != 0;
}
void SystemInfo::SetSupportsTextureFormat(TextureFormat format, bool supported) {
  SetMember(S().textureFormats, format, supported);
}

void SystemInfo::ResetToStart() { S() = State{}; }

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::SystemInfo, &SystemInfo::ResetToStart);
}  // namespace

}  // namespace engine
