#pragma once
// Small services about the device and the local files: the iOS device
// generation and its name, the device identifier the server knows us by, MD5
// digests as hex text, the game's data folder, count texts and the file name
// a downloaded picture is cached under. Byte arrays are std::string_view.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class DeviceUtil {
 public:
  // Appended by the picture cache to FileStemFromUrl.
  static constexpr std::string_view ImageCacheSuffix = ".img";

  // The engine's iOS device generation on iPhone, else 0.
  static int32_t GetDeviceGeneration();
  // 1..16 and the catch-alls 10001..10003 have names; anything else the default name.
  static std::string GetGenerationName(int32_t generation);
  // The engine's device identifier with the client's suffix.
  static std::string GetDeviceId();

  // Two lower-case hex digits per byte (the form the request signatures use).
  static std::string ToHex(std::string_view bytes);
  static std::string Md5Hex(std::string_view bytes);
  static std::string Md5HexOfText(std::string_view utf8Text);

  // The folder the settings files live in, ending with '/': computed on the
  // first call (and created off-device), then returned unchanged.
  static const std::string& GetDataPath();

  // Counts grouped as the number formatter groups them ("12,500"); 0 or
  // less gives "0".
  static std::string FormatCount(int32_t count);

  // The name a picture is cached under: the MD5 hex of the whole address.
  // Nothing of the address's text reaches the file name (no path parts, no
  // tokens), and two addresses that end alike still get names of their own.
  static std::string FileStemFromUrl(std::string_view url);

  static void ResetToStart();
};

}  // namespace game
