/*
 * Answers signed account requests from in-memory maps, so a test can script accounts, proofs and
 * refusals and then look at what the client did. The constructor registers one handler per path on
 * the game server; a request arrives there, has its signature checked, and is handed to the
 * handler as a key-to-value map. The handlers change the same maps that the public methods fill
 * and read. One mutex guards them: the registered wrapper locks it around the handler, and the
 * public methods lock it themselves. A handler must therefore not call a public method of this
 * class, as the mutex is not recursive.
 */
#include "tools/fakeserver/FakeAccountService.h"

#include "engine/crypto/Base64.h"
#include "game/json/JsonCodec.h"
#include "game/core/ServerConfig.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/platform/AccountSession.h"

namespace game {
namespace {

std::string Bytes(const std::vector<uint8_t>& bytes) {
  return engine::Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Reply(JsonData result) {
  JsonObject root;
  root.insert_or_assign(std::string(ProtocolKeys::kResult), std::move(result));
  return JsonCodec::Serialize(JsonData(std::move(root)));
}

std::string Path(std::string_view path) { return "/" + std::string(path); }

}  // namespace

// The registered handlers hold this object's address, so it has to outlive the requests the server
// may still pass on. The suffix is copied into every registration.
FakeAccountService::FakeAccountService(FakeGameServer& server, std::string signingSuffix) {
  const auto serve = [&](std::string_view path, auto handler) {
    server.ServeSigned(Path(path), signingSuffix, [this, handler](const FakeGameServer::Signed& request) {
      // The server runs the handler even when the signature is wrong, so the check must come
      // before any state changes. For a wrongly signed POST the server normally sends its own 403
      // in place of this text; a GET is never signed and does receive it.
      if (!request.signatureOk) return std::string(R"({"result":"bad_signature"})");
      std::lock_guard lock(mutex_);
      return (this->*handler)(ParamsOf(request));
    });
  };
  serve(ServerConfig::kLoginPath, &FakeAccountService::Login);
  serve(ServerConfig::kPlatformLinkPath, &FakeAccountService::PlatformLink);
  serve(ServerConfig::kSwitchAccountPath, &FakeAccountService::Switch);
  serve(ServerConfig::kTransferCodePath, &FakeAccountService::IssueCode);
  serve(ServerConfig::kTransferRedeemPath, &FakeAccountService::RedeemCode);
  serve(ServerConfig::kAvatarChangePath, &FakeAccountService::ChangeAvatar);
  serve(ServerConfig::kWebUserIdPath, &FakeAccountService::WebUserId);
  serve(ServerConfig::kWebUserIdReportPath, &FakeAccountService::ReportWebUserId);
}

// An account with the same user id is replaced whole. Several identities may lead to one account,
// since the identity stores just the user id.
void FakeAccountService::AddAccount(const std::string& identity, Account account) {
  std::lock_guard lock(mutex_);
  identities_[identity] = account.userId;
  // The key is read before the assignment moves the account's strings, so the user id is still
  // intact when the row is chosen.
  accounts_[account.userId] = std::move(account);
}

void FakeAccountService::BindPlatformPlayer(const std::string& playerId, const std::string& userId) {
  std::lock_guard lock(mutex_);
  bindings_[playerId] = userId;
}

void FakeAccountService::ExpectProof(const std::string& playerId, const engine::IdentitySignature& signature) {
  std::lock_guard lock(mutex_);
  proofs_[playerId] = signature;
}

void FakeAccountService::SetLoginReply(std::optional<std::string> body) {
  std::lock_guard lock(mutex_);
  loginReply_ = std::move(body);
}

std::string FakeAccountService::AccountOf(const std::string& identity) const {
  std::lock_guard lock(mutex_);
  auto it = identities_.find(identity);
  return it == identities_.end() ? std::string() : it->second;
}

// An empty token never counts as a session, even for an account that was added without one.
bool FakeAccountService::HoldsSession(const std::string& userId, const std::string& token) const {
  std::lock_guard lock(mutex_);
  auto it = accounts_.find(userId);
  return it != accounts_.end() && !token.empty() && it->second.sessionToken == token;
}

int32_t FakeAccountService::refusedProofs() const {
  std::lock_guard lock(mutex_);
  return refusedProofs_;
}

int32_t FakeAccountService::logins() const {
  std::lock_guard lock(mutex_);
  return logins_;
}

// A key sent twice keeps its last value, so the size of the map counts distinct keys, which the
// link's check for four values relies on.
FakeAccountService::Params FakeAccountService::ParamsOf(const FakeGameServer::Signed& request) {
  Params params;
  for (const auto& [key, value] : request.params) params[key] = value;
  return params;
}

// A missing key and an empty value look the same here; a handler that must tell them apart
// searches the map itself.
std::string FakeAccountService::Get(const Params& params, std::string_view key) {
  auto it = params.find(key);
  return it == params.end() ? std::string() : it->second;
}

// Compares the request with the scripted proof: signature and salt as Base64 text, the timestamp
// as decimal text. The bundle id is merely required to be present, as the script holds no value
// for it. A player without a scripted proof never matches.
bool FakeAccountService::ProofMatches(const Params& params, const std::string& playerId) const {
  auto expected = proofs_.find(playerId);
  return expected != proofs_.end() && Get(params, ProtocolKeys::kProofPlayerId) == playerId &&
         Get(params, ProtocolKeys::kProofPublicKeyUrl) == expected->second.publicKeyUrl &&
         Get(params, ProtocolKeys::kProofSignature) == Bytes(expected->second.signature) &&
         Get(params, ProtocolKeys::kProofSalt) == Bytes(expected->second.salt) &&
         !Get(params, ProtocolKeys::kProofBundleId).empty() &&
         Get(params, ProtocolKeys::kProofTimestamp) == std::to_string(expected->second.timestamp);
}

// Counted before the scripted reply is looked at, so logins answered with that body count too,
// though they create no account. A first unknown identity gets user id "u1" and token "token-u1",
// the next "u2". A missing identity is looked up as the empty string and gets an account like any
// other.
std::string FakeAccountService::Login(const Params& params) {
  ++logins_;
  if (loginReply_) return *loginReply_;
  const std::string identity = Get(params, ProtocolKeys::kStoredIdentity);
  auto known = identities_.find(identity);
  if (known == identities_.end()) {
    Account account;
    account.userId = "u" + std::to_string(nextAccount_++);
    account.sessionToken = "token-" + account.userId;
    identities_[identity] = account.userId;
    // The earlier search ended at the end of the map, so the iterator is fetched again before the
    // account is read through it.
    known = identities_.find(identity);
    accounts_[account.userId] = std::move(account);
  }
  const Account& account = accounts_[known->second];
  JsonObject profile;
  profile.insert_or_assign(std::string(ProtocolKeys::kNickname), JsonData(account.nickname));
  profile.insert_or_assign(std::string(ProtocolKeys::kAvatar), JsonData(account.avatar));
  profile.insert_or_assign(std::string(ProtocolKeys::kLinkedPlatformId),
                           JsonData(account.linkedPlatformId.empty() ? std::string(AccountSession::kPlaceholder)
                                                                     : account.linkedPlatformId));
  profile.insert_or_assign(std::string(ProtocolKeys::kSessionToken), JsonData(account.sessionToken));
  profile.insert_or_assign(std::string(ProtocolKeys::kWaitSeconds), JsonData(account.wait));
  profile.insert_or_assign(std::string(ProtocolKeys::kChatBanSeconds), JsonData(account.chatBan));
  JsonObject data;
  data.insert_or_assign(std::string(ProtocolKeys::kAccountId), JsonData(account.userId));
  data.insert_or_assign(std::string(ProtocolKeys::kProfile), JsonData(std::move(profile)));
  return Reply(JsonData(std::move(data)));
}

// Serves two requests on one path, told apart by the presence of the spare value, whose content
// does not matter. The lookup changes no binding and needs a proof; the link needs none but may
// bind.
std::string FakeAccountService::PlatformLink(const Params& params) {
  const std::string playerId = Get(params, ProtocolKeys::kLinkedPlatformId);
  const std::string userId = Get(params, ProtocolKeys::kUserId);
  auto bound = bindings_.find(playerId);
  // The link carries the spare value; the lookup of the bound account does not.
  if (params.find(ProtocolKeys::kSpareText) == params.end()) {
    // The lookup names another account: only for the proven platform player.
    if (!ProofMatches(params, playerId)) {
      ++refusedProofs_;
      return Reply(JsonData(std::string(kProofRefused)));
    }
    if (bound == bindings_.end()) return Reply(JsonData(std::string(kUnknownAccount)));
    const Account& other = accounts_[bound->second];
    JsonObject data;
    data.insert_or_assign(std::string(ProtocolKeys::kNickname), JsonData(other.nickname));
    data.insert_or_assign(std::string(ProtocolKeys::kSecondValue), JsonData(other.secondValue));
    data.insert_or_assign(std::string(ProtocolKeys::kUserId), JsonData(other.userId));
    return Reply(JsonData(std::move(data)));
  }
  // Counts link attempts before they are checked, so refused ones are included.
  ++linkPosts_;
  // The link's four values: the platform's code, the platform player, the
  // account and the spare value; a link that lacks one, or names no account
  // of this server, is refused for good.
  if (Get(params, ProtocolKeys::kPlatformCode) != AccountSession::AcceptedTextB || playerId.empty() ||
      params.size() != 4) {
    return FinalRefusal(kBadLink);
  }
  if (accounts_.find(userId) == accounts_.end()) return FinalRefusal(kUnknownAccount);
  // Comes after the two final refusals, so a malformed link or one for an unknown account is still
  // refused for good while a scripted refusal is set.
  if (linkRefusal_) return Reply(JsonData(*linkRefusal_));
  // A free player is bound to the account; a bound one names its account.
  if (bound == bindings_.end()) {
    bindings_[playerId] = userId;
    accounts_[userId].linkedPlatformId = playerId;
    // Fetched again because the player had no binding when it was first searched. If player P is
    // already bound to u1 and u2 sends a link, nothing changes and the reply names u1, so the
    // client can see that the player belongs to another account.
    bound = bindings_.find(playerId);
  }
  JsonObject data;
  data.insert_or_assign(std::string(ProtocolKeys::kUserId), JsonData(bound->second));
  data.insert_or_assign(std::string(ProtocolKeys::kLinkFlag), JsonData(std::string("0")));
  return Reply(JsonData(std::move(data)));
}

std::string FakeAccountService::FinalRefusal(std::string_view text) {
  JsonObject root;
  root.insert_or_assign(std::string(ProtocolKeys::kResult), JsonData(std::string(text)));
  root.insert_or_assign(std::string(ProtocolKeys::kFinalRefusal), JsonData(true));
  return JsonCodec::Serialize(JsonData(std::move(root)));
}

void FakeAccountService::RefuseLinks(std::optional<std::string> text) {
  std::lock_guard lock(mutex_);
  linkRefusal_ = std::move(text);
}

int32_t FakeAccountService::linkPosts() const {
  std::lock_guard lock(mutex_);
  return linkPosts_;
}

// Points the device's identity at the target account. The account it used before stays in the map
// and keeps its other identities. A wrong proof, an unbound player and a target other than the
// bound account get the same answer and count alike.
std::string FakeAccountService::Switch(const Params& params) {
  const std::string target = Get(params, ProtocolKeys::kUserId);
  const std::string playerId = Get(params, ProtocolKeys::kProofPlayerId);
  auto bound = bindings_.find(playerId);
  // Only the account bound to the proven platform player can be taken over.
  if (!ProofMatches(params, playerId) || bound == bindings_.end() || bound->second != target) {
    ++refusedProofs_;
    return Reply(JsonData(std::string(kProofRefused)));
  }
  identities_[Get(params, ProtocolKeys::kDeviceIdentity)] = target;
  return Reply(JsonData(std::string(AccountSession::AcceptedTextA)));
}

std::string FakeAccountService::ChangeAvatar(const Params& params) {
  auto account = accounts_.find(Get(params, ProtocolKeys::kUserId));
  if (account == accounts_.end()) return Reply(JsonData(std::string(kUnknownAccount)));
  // An absent avatar leaves the stored one, so the request then works as a query; a present but
  // empty one is stored as empty.
  if (params.find(ProtocolKeys::kAvatar) != params.end()) account->second.avatar = Get(params, ProtocolKeys::kAvatar);
  JsonObject data;
  data.insert_or_assign(std::string(ProtocolKeys::kAvatar), JsonData(account->second.avatar));
  return Reply(JsonData(std::move(data)));
}

std::string FakeAccountService::WebUserId(const Params& params) {
  if (accounts_.find(Get(params, ProtocolKeys::kUserId)) == accounts_.end()) {
    return Reply(JsonData(std::string(kUnknownAccount)));
  }
  // The blank value: the client learns the web user id from the account web
  // service's own sign-in, and takes this reply's text as the result of the
  // platform sign-in it was asked for (an id there would read as a failure).
  return Reply(JsonData(std::string(AccountSession::AcceptedTextA)));
}

// The reported id is checked for being non-empty but not kept. An empty id gets the same text as
// an unknown account.
std::string FakeAccountService::ReportWebUserId(const Params& params) {
  if (accounts_.find(Get(params, ProtocolKeys::kUserId)) == accounts_.end() ||
      Get(params, ProtocolKeys::kWebUserId).empty()) {
    return Reply(JsonData(std::string(kUnknownAccount)));
  }
  return Reply(JsonData(std::string(AccountSession::AcceptedTextA)));
}

std::string FakeAccountService::IssueCode(const Params& params) {
  const std::string userId = Get(params, ProtocolKeys::kUserId);
  if (accounts_.find(userId) == accounts_.end()) return Reply(JsonData(std::string(kUnknownAccount)));
  // The counter starts at 1, so the first code is "C100001" and the second "C100002". A new code
  // does not cancel earlier ones; an account may have several open at once.
  const std::string code = "C" + std::to_string(100000 + nextCode_++);
  codes_[code] = userId;
  JsonObject data;
  data.insert_or_assign(std::string(ProtocolKeys::kTransferCode), JsonData(code));
  return Reply(JsonData(std::move(data)));
}

std::string FakeAccountService::RedeemCode(const Params& params) {
  auto code = codes_.find(Get(params, ProtocolKeys::kTransferCode));
  if (code == codes_.end()) return Reply(JsonData(std::string(kUnknownCode)));
  // A code moves the device to its account once.
  identities_[Get(params, ProtocolKeys::kDeviceIdentity)] = code->second;
  // Erased after the identity is set, because the user id is read through this iterator. Redeeming
  // the same code again then gets the unknown-code text.
  codes_.erase(code);
  return Reply(JsonData(std::string(AccountSession::AcceptedTextA)));
}

}  // namespace game
