#pragma once
// The iOS device facts the game asks for. Named IosDevice because the C++
// class names here start upper-case; it stands for the engine's iOS device
// class. Headless every value is a setting; only the value the client is told
// to report matters, never the hardware it runs on.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// In the engine's historical order, so the numbers the game compares against
// (39 for iPhone X, 10001..10003 for the catch-alls) keep their meaning.
enum class DeviceGeneration : int32_t {
  Unknown = 0,
  iPhone = 1,
  iPhone3G = 2,
  iPhone3GS = 3,
  iPodTouch1Gen = 4,
  iPodTouch2Gen = 5,
  iPodTouch3Gen = 6,
  iPad1Gen = 7,
  iPhone4 = 8,
  iPodTouch4Gen = 9,
  iPad2Gen = 10,
  iPhone4S = 11,
  iPad3Gen = 12,
  iPhone5 = 13,
  iPodTouch5Gen = 14,
  iPadMini1Gen = 15,
  iPad4Gen = 16,
  iPhone5C = 17,
  iPhone5S = 18,
  iPadAir1 = 19,
  iPadMini2Gen = 20,
  iPhone6 = 21,
  iPhone6Plus = 22,
  iPadMini3Gen = 23,
  iPadAir2 = 24,
  iPhone6S = 25,
  iPhone6SPlus = 26,
  iPadPro1Gen = 27,
  iPadMini4Gen = 28,
  iPhoneSE1Gen = 29,
  iPadPro10Inch1Gen = 30,
  iPhone7 = 31,
  iPhone7Plus = 32,
  iPodTouch6Gen = 33,
  iPad5Gen = 34,
  iPadPro2Gen = 35,
  iPadPro10Inch2Gen = 36,
  iPhone8 = 37,
  iPhone8Plus = 38,
  iPhoneX = 39,
  iPhoneUnknown = 10001,
  iPadUnknown = 10002,
  iPodTouchUnknown = 10003,
};

class IosDevice {
 public:
  static DeviceGeneration generation();  // default Unknown
  static void SetGeneration(DeviceGeneration generation);

  static const std::string& systemVersion();  // default "12.0"
  static void SetSystemVersion(std::string version);

  // Default: the all-zero identifier a device reports when tracking is limited.
  static const std::string& advertisingIdentifier();
  static void SetAdvertisingIdentifier(std::string id);
  static bool advertisingTrackingEnabled();  // default false
  static void SetAdvertisingTrackingEnabled(bool enabled);

  // Marks a file as kept out of device backups; headless the path is recorded.
  static void SetNoBackupFlag(std::string_view path);
  static const std::vector<std::string>& NoBackupPaths();

  static void ResetToStart();
};

}  // namespace engine
