#pragma once
// The account session on the device's social platform: the platform sign-in,
// its callback, what a successful or failed sign-in writes into the session,
// signing out of the platform and the identity query.

#include <string>

#include "game/platform/AccountSession.h"

namespace game {

class PlatformAccountSession : public AccountSession {
 public:
  // The session text after a failed sign-in.
  static constexpr const char* kSignInFailedText = "signin_failed";
  // The prefix the platform puts in front of its player ids.
  static constexpr const char* kPlatformIdPrefix = "G:";

  PlatformAccountSession() = default;

  // Authenticates the local player, or applies the signed-in state at once
  // when the player is signed in already. Without a platform: nothing.
  void StartPlatformSignIn(bool flag) override;
  // Forgets the platform identity; the platform itself stays signed in.
  void SignOutPlatform() override;
  // The local player's name and id (the prefix removed) while signed in,
  // the placeholder otherwise.
  void GetPlatformIdentity(std::string& alias, std::string& platformUserId) override;
  void OnPlatformStateChanged() override {}

  void OnAuthenticated(bool success, const std::string& error);
  void ApplySignedIn();
  void ClearPlatformIdentity();
};

}  // namespace game
