#pragma once
// Test support only: the account service of the fake game server. It serves
// the account session's signed requests (login, switch, platform link and
// lookup, transfer codes (issued and redeemed), the avatar, and the account
// web service's user id asked for and reported) on a FakeGameServer, under the account endpoint's base
// ServerConfig paths, signed with the session's suffix.
//
// Accounts are found by the identity a device logs in with; a login of an
// unknown identity makes a new account. The switch and the lookup are
// refused (result text kProofRefused) unless they carry a platform identity
// proof that matches the signature scripted for that player id
// (ExpectProof): the server trusts a platform id only with its proof. The
// link binds a free platform player to the account it names; one without
// its four values, or for an unknown account, is refused for good (the
// reply's kFinalRefusal set).
//
//   FakeGameServer server;
//   FakeAccountService accounts(server, "suffix");
//   ServerConfig::SetEndpointAddresses(Endpoint::Account, server.HostUrl("/"), server.Url("/"));

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SocialPlatform.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace game {

class FakeAccountService {
 public:
  static constexpr std::string_view kProofRefused = "proof_refused";
  static constexpr std::string_view kUnknownAccount = "unknown_account";
  static constexpr std::string_view kUnknownCode = "unknown_code";
  static constexpr std::string_view kBadLink = "bad_link";

  struct Account {
    std::string userId;
    std::string nickname;
    std::string secondValue;
    std::string avatar;
    std::string sessionToken;
    std::string linkedPlatformId;  // empty: not linked
    std::string wait = "0";
    std::string chatBan = "0";
  };

  FakeAccountService(FakeGameServer& server, std::string signingSuffix);

  // The account a device identity logs in to.
  void AddAccount(const std::string& identity, Account account);
  // The platform player's id is bound to the game account (its link).
  void BindPlatformPlayer(const std::string& playerId, const std::string& userId);
  // The proof the platform makes for that player (what the client's engine
  // platform was scripted to sign with).
  void ExpectProof(const std::string& playerId, const engine::IdentitySignature& signature);
  // Every link refused with this text, not for good (none: links go through).
  void RefuseLinks(std::optional<std::string> text);
  // The login's reply body, in place of the account's (a garbage reply).
  void SetLoginReply(std::optional<std::string> body);

  // The user id a device identity logs in to now; empty when none.
  std::string AccountOf(const std::string& identity) const;
  // Whether the session token is the one the last login of that account handed out.
  bool HoldsSession(const std::string& userId, const std::string& token) const;
  int32_t refusedProofs() const;
  int32_t logins() const;
  int32_t linkPosts() const;

 private:
  using Params = std::map<std::string, std::string, std::less<>>;
  static Params ParamsOf(const FakeGameServer::Signed& request);
  static std::string Get(const Params& params, std::string_view key);
  bool ProofMatches(const Params& params, const std::string& playerId) const;
  std::string Login(const Params& params);
  std::string PlatformLink(const Params& params);
  static std::string FinalRefusal(std::string_view text);
  std::string Switch(const Params& params);
  // Transfer codes: one issued per request for the requesting account,
  // redeemed once by the device that types it.
  std::string IssueCode(const Params& params);
  std::string RedeemCode(const Params& params);
  std::string ChangeAvatar(const Params& params);
  std::string WebUserId(const Params& params);
  std::string ReportWebUserId(const Params& params);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> identities_;  // identity -> user id
  std::map<std::string, Account> accounts_;        // user id -> account
  std::map<std::string, std::string> bindings_;    // platform player id -> user id
  std::map<std::string, engine::IdentitySignature> proofs_;
  std::optional<std::string> loginReply_;
  int32_t nextAccount_ = 1;
  int32_t refusedProofs_ = 0;
  int32_t logins_ = 0;
  int32_t linkPosts_ = 0;
  std::optional<std::string> linkRefusal_;
  std::map<std::string, std::string> codes_;  // transfer code -> user id
  int32_t nextCode_ = 1;
};

}  // namespace game
