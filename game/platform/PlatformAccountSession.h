#pragma once
// The account session on the device's social platform: the platform sign-in
// (state 7 of the request machine), what a successful or failed sign-in
// writes into the session, signing out of the platform and the identity
// query.

#include <string>

#include "game/platform/AccountSession.h"

namespace game {

class PlatformAccountSession : public AccountSession {
 public:
  // The result text of a failed sign-in.
  static constexpr const char* kSignInFailedText = "signin_failed";
  // The prefix the platform puts in front of its player ids.
  static constexpr const char* kPlatformIdPrefix = "G:";

  PlatformAccountSession() = default;

  void PlatformInit() override {}
  // Authenticates the local player, or applies the signed-in state at once
  // when the player is signed in already. Without a platform: nothing (the
  // operation ends by its time-out).
  void PlatformSignIn() override;
  // Forgets the platform identity; the platform itself stays signed in.
  void PlatformSignOut() override;
  // The local player's name and id (the prefix removed) while signed in,
  // the placeholder otherwise.
  void GetPlatformIdentity(std::string& alias, std::string& platformUserId) override;

  void OnAuthenticated(uint64_t serial, bool success, const std::string& error);
  void ApplySignedIn();
  // The platform sign-in's web user id has come: the account web client
  // asks the platform for its identity proof, whether or not the sign-in
  // asked for one at once.
  void WebUserIdArrived() override;
  // With the web user id in and the account web service not signed in: the
  // account web client asks the platform for its identity proof.
  void AskForIdentityProof();
  void ClearPlatformIdentity();

 private:
  void RequestIdentityProof();
};

}  // namespace game
