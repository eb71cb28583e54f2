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

void PlatformAccountSession::StartPlatformSignIn(bool) {
  if (!engine::SocialPlatform::active()) return;
  if (!engine::SocialPlatform::authenticated()) {
    platformSignInRunning = true;
    engine::SocialPlatform::Authenticate([this](bool success, const std::string& error) {
      // The session may have been replaced meanwhile (a new sign-in).
      if (&AccountSession::Instance() == this) OnAuthenticated(success, error);
    });
    return;
  }
  ApplySignedIn();
}

void PlatformAccountSession::OnAuthenticated(bool success, const std::string& error) {
  if (success) {
    ApplySignedIn();
    signInCode = 0;
  } else {
    ClearPlatformIdentity();
    DebugLog::Log("PlatformAccountSession: the platform sign-in failed: " + error);
  }
  platformSignInRunning = false;
  requestState = 1;
}

void PlatformAccountSession::ApplySignedIn() {
  RequestWebSession();
  std::string alias;
  std::string id;
  GetPlatformIdentity(alias, id);
  SetPlatformAlias(std::move(alias));
  SetPlatformUserId(std::move(id));
  SetLinkedUserId("");
  // The platform id is always a text, so a missing linked id never equals it.
  if (GetLinkedPlatformId() && *GetLinkedPlatformId() == GetPlatformUserId()) SetLinkedUserId(GetUserId());
  SetSessionText(kPlaceholder);
  // The web user id has come but the account service has not signed in yet:
  // ask for the identity proof now that the player is signed in.
  const AccountWebService* web = AccountWebService::Instance();
  if (webSessionReady && web != nullptr && web->GetUserId().empty()) {
    if (auto* client = engine::GameObject::FindObjectOfType<AccountWebClient>()) {
      client->RequestIdentityProof();
    } else {
      DebugLog::Warning("PlatformAccountSession: no account web client in the scene; the identity is not verified");
    }
  }
}

void PlatformAccountSession::ClearPlatformIdentity() {
  SetPlatformAlias(kPlaceholder);
  SetPlatformUserId(kPlaceholder);
  SetLinkedUserId("");
  SetSessionText(kSignInFailedText);
}

void PlatformAccountSession::SignOutPlatform() {
  SetPlatformAlias(kPlaceholder);
  SetPlatformUserId(kPlaceholder);
  SetLinkedUserId("");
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
