#pragma once
// Class-wide values of the platform services this build does not provide.
// The signing suffix is a second copy of the account session's request
// signing suffix: the bootstrap writes both and hands this one on to the
// endpoints named after the account entry.

#include <string>

#include "game/core/DebugLog.h"

namespace game {

class PlatformServices {
 public:
  PlatformServices() = delete;

  // A secret like the session's copy: registered with DebugLog when set.
  static const std::string& GetSigningSuffix() { return signingSuffix_; }
  static void SetSigningSuffix(std::string suffix) {
    DebugLog::AddSecret(suffix);
    signingSuffix_ = std::move(suffix);
  }

  static void ResetForTesting() { signingSuffix_.clear(); }

 private:
  static inline std::string signingSuffix_;
};

}  // namespace game
