/*
 * Keeps one session object alive across scenes and signs in again when its tokens run out. Awake
 * or the first Instance call claims the object in a static reference, and a second object destroys
 * itself. Reading the service token starts a check that replays the kept proof sign-in through
 * AccountWebClient; the identity tokens are checked only when asked for and replay the kept
 * password sign-in. Linked identities sit in a map by provider key, where the player's own account
 * is one entry among the others.
 */
#include "game/platform/AccountWebService.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/WallClock.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/platform/AccountWebClient.h"

namespace game {
namespace {

engine::Ref<AccountWebService>& Stored() {
  static engine::Ref<AccountWebService> stored;
  return stored;
}

// Awake and Instance both claim through here, so whichever runs first also makes the object
// survive scene loads.
void Keep(AccountWebService* service) {
  Stored() = service;
  engine::Object::DontDestroyOnLoad(service->gameObject());
}

}  // namespace

AccountWebService* AccountWebService::Instance() {
  if (Stored()) return Stored().Get();
  if (auto* found = engine::GameObject::FindObjectOfType<AccountWebService>()) {
    Keep(found);
    return found;
  }
  return nullptr;
}

void AccountWebService::Awake() {
  // If Instance already claimed this same object before it woke, neither branch runs.
  if (!Stored()) {
    Keep(this);
  } else if (Stored().Get() != this) {
    engine::Object::Destroy(gameObject());
  }
}

void AccountWebService::ResetSession() {
  userId_.clear();
  serviceToken_.clear();
  serviceTokenExpiry_ = 0;
  identityToken_.clear();
  identityTokenExpiry_ = 0;
  secondIdentityToken_.clear();
  secondIdentityTokenExpiry_ = 0;
  linked_.clear();
  keptProofBody_.clear();
  keptProofAddress_.clear();
  keptPasswordBody_.clear();
  keptPasswordAddress_.clear();
}

const std::string& AccountWebService::GetServiceToken() {
  CheckServiceToken();
  return serviceToken_;
}

void AccountWebService::SetServiceToken(std::string token) {
  // Registered before the move, because the parameter no longer holds the token afterwards.
  DebugLog::AddSecret(token);
  serviceToken_ = std::move(token);
}

void AccountWebService::SetIdentityToken(std::string token) {
  DebugLog::AddSecret(token);
  identityToken_ = std::move(token);
}

void AccountWebService::SetSecondIdentityToken(std::string token) {
  DebugLog::AddSecret(token);
  secondIdentityToken_ = std::move(token);
}

double AccountWebService::CurrentMoment() { return static_cast<double>(engine::WallClock::UtcNowMillis()) / 1000.0; }

void AccountWebService::CheckServiceToken() { StartCoroutine(ServiceTokenCheck()); }

void AccountWebService::CheckIdentityTokens() { StartCoroutine(IdentityTokenCheck()); }

engine::IEnumerator AccountWebService::ServiceTokenCheck() {
  // The expiry second itself still counts as valid: an expiry of 1000 passes at 1000.0 and fails
  // at 1000.5.
  if (static_cast<double>(serviceTokenExpiry_) >= CurrentMoment()) co_return;
  AccountWebClient* client = engine::GameObject::FindObjectOfType<AccountWebClient>();
  if (client == nullptr) co_return;
  co_await StartCoroutine(client->ProofSignInRequest(keptProofAddress_, keptProofBody_, true));
}

engine::IEnumerator AccountWebService::IdentityTokenCheck() {
  const double now = CurrentMoment();
  // One password sign-in serves both tokens, so it is skipped only while both are still valid.
  if (static_cast<double>(identityTokenExpiry_) >= now && static_cast<double>(secondIdentityTokenExpiry_) >= now) {
    co_return;
  }
  AccountWebClient* client = engine::GameObject::FindObjectOfType<AccountWebClient>();
  if (client == nullptr) co_return;
  co_await StartCoroutine(client->PasswordSignInRequest(keptPasswordAddress_, keptPasswordBody_));
}

WebServiceRecord* AccountWebService::GetLinkedIdentity(const std::string& providerKey) {
  // The map yields a pointer to its shared_ptr, hence the second step. The record stays owned by
  // the map, so callers should not hold the raw pointer across ResetSession.
  const auto* found = linked_.find(providerKey);
  return found == nullptr ? nullptr : found->get();
}

std::string AccountWebService::GetOwnAccountId() {
  const WebServiceRecord* own = GetLinkedIdentity(kOwnAccountKey);
  return own ? own->accountId : std::string();
}

void AccountWebService::SetOwnAccountId(const std::string& accountId) {
  if (WebServiceRecord* own = GetLinkedIdentity(kOwnAccountKey)) {
    own->accountId = accountId;
    return;
  }
  // Only a new entry gets the empty display name and the true flag; an existing one keeps its own.
  StoreLinkedIdentity(kOwnAccountKey, accountId, "", true);
}

void AccountWebService::StoreLinkedIdentity(const WebServiceRecord& identity) {
  // Changing the record in place keeps pointers handed out earlier valid and up to date.
  if (WebServiceRecord* existing = GetLinkedIdentity(identity.providerKey)) {
    existing->accountId = identity.accountId;
    existing->flag = identity.flag;
    existing->displayName = identity.displayName;
    return;
  }
  linked_.insert_or_assign(identity.providerKey, std::make_shared<WebServiceRecord>(identity));
}

void AccountWebService::StoreLinkedIdentity(const std::string& providerKey, const std::string& accountId,
                                            const std::string& displayName, bool flag) {
  StoreLinkedIdentity(WebServiceRecord{providerKey, accountId, displayName, flag});
}

// Drops only the static reference; the object and its fields are not touched here.
void AccountWebService::ResetToStart() { Stored() = nullptr; }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::AccountWebService, &AccountWebService::ResetToStart);
}  // namespace

}  // namespace game
