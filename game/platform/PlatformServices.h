#pragma once
// Class-level facade of platform services this build does not provide. It
// keeps a second copy of the account requests' signing suffix, which the
// bootstrap writes beside the account session's and reads to hand on to the
// endpoints named after it.

#include <string>

namespace game {

class PlatformServices {
 public:
  PlatformServices() = delete;

  // A secret: whoever writes it registers it with DebugLog.
  static inline std::string SigningSuffix;

  static void ResetForTesting() { SigningSuffix.clear(); }
};

}  // namespace game
