/*
 * Completes the sign-in inside PlatformSignIn itself: it sets the identity and result, then ends
 * the active operation without waiting for a platform answer.
 */
#include "game/platform/LocalAccountSession.h"

namespace game {

void LocalAccountSession::PlatformSignIn() {
  SetPlatformAlias(kDisplayName);
  SetPlatformUserId(kPlaceholder);
  SetBoundUserId("");
  // The platform id is the placeholder here, so the user is bound only if that same value is the
  // linked id.
  if (GetLinkedPlatformId() && *GetLinkedPlatformId() == GetPlatformUserId()) SetBoundUserId(GetUserId());
  SetResultText(AcceptedTextA);
  localSignedIn = true;
  EndOperation(activeSerial());
}

void LocalAccountSession::PlatformSignOut() {
  SetPlatformAlias(kPlaceholder);
  SetPlatformUserId(kPlaceholder);
  SetBoundUserId("");
  localSignedIn = false;
}

void LocalAccountSession::GetPlatformIdentity(std::string& alias, std::string& platformUserId) {
  alias = localSignedIn ? kDisplayName : kPlaceholder;
  platformUserId = kPlaceholder;
}

}  // namespace game
