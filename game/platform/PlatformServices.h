#pragma once
// Class-wide values of the platform services this build does not provide,
// and the one operation of theirs the game calls. The signing suffix is a
// second copy of the account session's request signing suffix: the bootstrap
// reply handling writes both and compares against this one to see a change.
//
// SocialCall does nothing: this build has no such service, and its callers
// (the social bridge and the social list window) expect it to return.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class PlatformServices {
 public:
  PlatformServices() = delete;

  static constexpr std::string_view kFirstText = "platform-services";
  static constexpr std::string_view kSecondText = "none";

  static inline int64_t handle = 0;
  static inline bool enabled = true;
  static inline int32_t mode = 1;

  // A secret like the session's copy: registered with DebugLog when set.
  static const std::string& GetSigningSuffix();
  static void SetSigningSuffix(std::string suffix);

  static void SocialCall() {}

  static void ResetToStart();
};

}  // namespace game
