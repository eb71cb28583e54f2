#pragma once
// An account session whose platform sign-in is simulated with a fixed
// display name, for development without a platform. Nothing in the shipped
// configuration creates it (AccountSession::Instance makes the platform's
// session).

#include <string>

#include "game/platform/AccountSession.h"

namespace game {

class LocalAccountSession : public AccountSession {
 public:
  static constexpr const char* kDisplayName = "Local Player";

  LocalAccountSession() = default;

  void PlatformInit() override {}
  // Signs in at once: the fixed name, the blank platform id; ends state 7.
  void PlatformSignIn() override;
  void PlatformSignOut() override;
  void GetPlatformIdentity(std::string& alias, std::string& platformUserId) override;

  bool localSignedIn = false;
};

}  // namespace game
