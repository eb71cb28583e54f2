#include "game/platform/PlatformAccountSession.h"

#include "engine/platform/SocialPlatform.h"
#include "game/core/DebugLog.h"
#include "engine/object/GameObject.h"
#include "game/platform/AccountWebClient.h"
#include "game/platform/AccountWebService.h"

namespace game {
namespace {

std::string WithoutPrefix(std::string id) {
  const std::string prefix(PlatformAccountSession::kPlatformIdPrefix);
  for (size_t at = id.find(prefix); at != std::string::npos; at = id.find(prefix, at)) id.erase(at, prefix.size());
  return id;
}

}  // namespace

void PlatformAccountSession::PlatformSignIn() {
  if (!engine::SocialPlatform::active()) return;
  if (!engine::SocialPlatform::authenticated()) {
    platformSignInRunning = true;
    const uint64_t serial = activeSerial();
    engine::SocialPlatform::Authenticate([this, serial](bool success, const std::string& error) {
      // The session may have been replaced meanwhile (a new sign-in).
      if (&AccountSession::Instance() == this) OnAuthenticated(serial, success, error);
    });
    return;
  }
  // Signed in already: no prompt; the web user id's reply ends the operation.
  ApplySignedIn();
}

void PlatformAccountSession::OnAuthenticated(uint64_t serial, bool success, const std::string& error) {
  if (success) {
    ApplySignedIn();
  } else {
    ClearPlatformIdentity();
    DebugLog::Log("PlatformAccountSession: the platform sign-in failed: " + error);
  }
  platformSignInRunning = false;
  EndOperation(serial);
}

void PlatformAccountSession::ApplySignedIn() {
  RequestWebUserId();
  std::string alias;
  std::string id;
  GetPlatformIdentity(alias, id);
  SetPlatformAlias(std::move(alias));
  SetPlatformUserId(std::move(id));
  SetBoundUserId("");
  // The platform id is always a text, so a missing linked id never equals it.
  if (GetLinkedPlatformId() && *GetLinkedPlatformId() == GetPlatformUserId()) SetBoundUserId(GetUserId());
  SetResultText(AcceptedTextA);
  AskForIdentityProof();
}

void PlatformAccountSession::WebUserIdArrived() {
  // In every case, not only while the account service has no user: which
  // comes first, this reply or the answer to the proof asked for at once,
  // must not decide what the client sends.
  if (GetPlatformUserId() != kPlaceholder) RequestIdentityProof();
}

void PlatformAccountSession::AskForIdentityProof() {
  // The web user id has come but the account service has not signed in yet:
  // ask for the identity proof now that the player is signed in.
  const AccountWebService* web = AccountWebService::Instance();
  if (GetWebUserIdReceived() && web != nullptr && web->GetUserId().empty()) RequestIdentityProof();
}

void PlatformAccountSession::RequestIdentityProof() {
  if (auto* client = engine::GameObject::FindObjectOfType<AccountWebClient>()) {
    client->RequestIdentityProof();
  } else {
    DebugLog::Warning("PlatformAccountSession: no account web client in the scene; the identity is not verified");
  }
}

void PlatformAccountSession::ClearPlatformIdentity() {
  SetPlatformAlias(kPlaceholder);
  SetPlatformUserId(kPlaceholder);
  SetBoundUserId("");
  SetResultText(kSignInFailedText);
}

void PlatformAccountSession::PlatformSignOut() {
  SetPlatformAlias(kPlaceholder);
  SetPlatformUserId(kPlaceholder);
  SetBoundUserId("");
}

void PlatformAccountSession::GetPlatformIdentity(std::string& alias, std::string& platformUserId) {
  if (engine::SocialPlatform::active() && engine::SocialPlatform::authenticated()) {
    alias = engine::SocialPlatform::userName();
    platformUserId = WithoutPrefix(engine::SocialPlatform::id());
    return;
  }
  alias = kPlaceholder;
  platformUserId = kPlaceholder;
}

}  // namespace game
