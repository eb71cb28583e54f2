/*
 * Answers questions about the device and derives names from bytes: a generation number becomes a
 * name through two tables, and text becomes an MD5 digest and then hex, which also names cached
 * pictures. The data path is the only state kept here. It is worked out on the first request and
 * stays until ResetToStart, which the client session is given as this class's part, clears it.
 */
#include "game/core/DeviceUtil.h"

#include <optional>

#include "engine/crypto/Md5.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/IosDevice.h"
#include "engine/io/SystemInfo.h"
#include "game/core/ClientSession.h"
#include "game/core/NumberFormatter.h"

namespace game {
namespace {

constexpr std::string_view kDeviceIdSuffix = "_ios";
constexpr std::string_view kDefaultDeviceName = "Unknown device";
constexpr std::string_view kZeroCountText = "0";
// Off-device the settings live in a folder of their own below the data folder.
constexpr std::string_view kDataSubFolder = "/savedata/";

// Indexed by generation - 1, so the order is fixed: generation 11 reads entry 10, iPhone 4S.
constexpr std::string_view kGenerationNames[16] = {
    "iPhone",      "iPhone 3G",   "iPhone 3GS",  "iPod touch",   "iPod touch 2", "iPod touch 3",
    "iPad",        "iPhone 4",    "iPod touch 4", "iPad 2",      "iPhone 4S",    "iPad 3",
    "iPhone 5",    "iPod touch 5", "iPad mini",  "iPad 4",
};
constexpr std::string_view kCatchAllNames[3] = {"iPhone (new model)", "iPad (new model)",
                                                 "iPod touch (new model)"};


// An optional tells a path not yet worked out from one that is merely empty.
std::optional<std::string>& DataPathCache() {
  static std::optional<std::string> cache;
  return cache;
}

}  // namespace

int32_t DeviceUtil::GetDeviceGeneration() {
  if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) return 0;
  return static_cast<int32_t>(engine::IosDevice::generation());
}

std::string DeviceUtil::GetGenerationName(int32_t generation) {
  if (generation >= 1 && generation <= 16) return std::string(kGenerationNames[generation - 1]);
  // The catch-alls start at 10001, so 10002 reads entry 1.
  if (generation >= 10001 && generation <= 10003) return std::string(kCatchAllNames[generation - 10001]);
  return std::string(kDefaultDeviceName);
}

std::string DeviceUtil::GetDeviceId() {
  return engine::SystemInfo::deviceUniqueIdentifier().append(kDeviceIdSuffix);
}

std::string DeviceUtil::ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // char may be signed; without the cast a byte such as 0xa0 would be negative and its shift
    // would index before the table. As unsigned it gives 10 and 0, written a0.
    auto b = static_cast<uint8_t>(c);
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 15]);
  }
  return hex;
}

std::string DeviceUtil::Md5Hex(std::string_view bytes) {
  engine::Md5Digest digest = engine::Md5(bytes);
  return ToHex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string DeviceUtil::Md5HexOfText(std::string_view utf8Text) { return Md5Hex(utf8Text); }

const std::string& DeviceUtil::GetDataPath() {
  auto& cache = DataPathCache();
  if (cache) return *cache;
  using engine::Application;
  using engine::RuntimePlatform;
  std::string path;
  if (Application::platform() == RuntimePlatform::IPhonePlayer) {
    path = Application::persistentDataPath();
    // Callers append file names directly, so the slash is added only when the platform's path
    // lacks one.
    if (path.empty() || path.back() != '/') path.push_back('/');
  } else {
    path = Application::platform() == RuntimePlatform::Android ? Application::persistentDataPath()
                                                               : Application::dataPath();
    path.append(kDataSubFolder);
    // Runs only while the cache is empty: a folder deleted later is not created again until a
    // reset.
    if (!path.empty() && !engine::FileIO::DirectoryExists(path)) engine::FileIO::CreateDirectories(path);
  }
  cache = std::move(path);
  // The reference points into the cache, so it must not be used after ResetToStart.
  return *cache;
}

std::string DeviceUtil::FormatCount(int32_t count) {
  if (count <= 0) return std::string(kZeroCountText);
  return NumberFormatter::Grouped(count);
}

std::string DeviceUtil::FileStemFromUrl(std::string_view url) { return Md5HexOfText(url); }

void DeviceUtil::ResetToStart() { DataPathCache().reset(); }

// Enters the client session.
namespace {
// Without this part a restarted client would keep the path of the platform it ran on before.
const ClientSession::Part kSessionPart(SessionPart::DeviceUtil, &DeviceUtil::ResetToStart);
}  // namespace

}  // namespace game
