#pragma once
// The session of the account web service, kept for the whole process on a
// scene-surviving object: the account-service user id, the service token and
// the identity-service tokens with their expiry times, the last sign-in of
// each kind (for a silent re-sign-in) and the identities linked to the
// player, by provider key. AccountWebClient sends the requests that fill it.
//
// Expiry times are seconds since the Unix epoch, compared with the UTC wall
// clock. Tokens are registered with DebugLog as secrets when they are set;
// the kept password sign-in body lives in memory only and is never shown.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"

namespace game {

// One identity linked to the player, kept by its provider key.
struct WebServiceRecord {
  WebServiceRecord() = default;
  WebServiceRecord(std::string key, std::string value, std::string third, bool flag)
      : providerKey(std::move(key)), accountId(std::move(value)), displayName(std::move(third)), flag(flag) {}

  std::string providerKey;
  std::string accountId;
  std::string displayName;
  bool flag = false;  // stored, not consulted
};

class AccountWebService : public engine::MonoBehaviour {
 public:
  // The provider keys: the identity-service account and three outside providers.
  static constexpr const char* kOwnAccountKey = "vesker";
  static constexpr const char* kProviderKeys[3] = {"google", "facebook", "twitter"};

  // The live session: found in the scene on first use and kept across scene
  // loads; null while none exists.
  static AccountWebService* Instance();
  void Awake() override;

  void ResetSession();

  const std::string& GetUserId() const { return userId_; }
  void SetUserId(std::string id) { userId_ = std::move(id); }
  // Starts the service-token check (without waiting for it) and returns the
  // current token.
  const std::string& GetServiceToken();
  void SetServiceToken(std::string token);
  // The token as it stands, without the check.
  const std::string& serviceToken() const { return serviceToken_; }
  int64_t GetServiceTokenExpiry() const { return serviceTokenExpiry_; }
  void SetServiceTokenExpiry(int64_t expiry) { serviceTokenExpiry_ = expiry; }
  const std::string& GetIdentityToken() const { return identityToken_; }
  void SetIdentityToken(std::string token);
  int64_t GetIdentityTokenExpiry() const { return identityTokenExpiry_; }
  void SetIdentityTokenExpiry(int64_t expiry) { identityTokenExpiry_ = expiry; }
  const std::string& GetSecondIdentityToken() const { return secondIdentityToken_; }
  void SetSecondIdentityToken(std::string token);
  int64_t GetSecondIdentityTokenExpiry() const { return secondIdentityTokenExpiry_; }
  void SetSecondIdentityTokenExpiry(int64_t expiry) { secondIdentityTokenExpiry_ = expiry; }
  const std::string& GetKeptProofSignInBody() const { return keptProofBody_; }
  void SetKeptProofSignInBody(std::string body) { keptProofBody_ = std::move(body); }
  const std::string& GetKeptProofSignInAddress() const { return keptProofAddress_; }
  void SetKeptProofSignInAddress(std::string address) { keptProofAddress_ = std::move(address); }
  const std::string& GetKeptPasswordSignInBody() const { return keptPasswordBody_; }
  void SetKeptPasswordSignInBody(std::string body) { keptPasswordBody_ = std::move(body); }
  const std::string& GetKeptPasswordSignInAddress() const { return keptPasswordAddress_; }
  void SetKeptPasswordSignInAddress(std::string address) { keptPasswordAddress_ = std::move(address); }

  // Re-sign in with the kept proof sign-in when the service token has
  // expired (its expiry lies before now); coroutine on this object.
  void CheckServiceToken();
  // Re-sign in with the kept password sign-in when either identity token
  // has expired.
  void CheckIdentityTokens();

  WebServiceRecord* GetLinkedIdentity(const std::string& providerKey);
  const engine::OrderedMap<std::string, std::shared_ptr<WebServiceRecord>>& linkedIdentities() const {
    return linked_;
  }
  std::string GetOwnAccountId();
  void SetOwnAccountId(const std::string& accountId);
  // An entry of that key keeps its record and takes the three values.
  void StoreLinkedIdentity(const WebServiceRecord& identity);
  void StoreLinkedIdentity(const std::string& providerKey, const std::string& accountId,
                           const std::string& displayName, bool flag);

  // Seconds since the epoch, UTC, with fraction.
  static double CurrentMoment();

  static void ResetToStart();

 private:
  engine::IEnumerator ServiceTokenCheck();
  engine::IEnumerator IdentityTokenCheck();

  std::string userId_;
  std::string serviceToken_;
  int64_t serviceTokenExpiry_ = 0;
  std::string identityToken_;
  int64_t identityTokenExpiry_ = 0;
  std::string secondIdentityToken_;
  int64_t secondIdentityTokenExpiry_ = 0;
  engine::OrderedMap<std::string, std::shared_ptr<WebServiceRecord>> linked_;
  std::string keptProofBody_;
  std::string keptProofAddress_;
  std::string keptPasswordBody_;
  std::string keptPasswordAddress_;
};

}  // namespace game
