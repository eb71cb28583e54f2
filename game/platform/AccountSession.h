#pragma once
// The signed-in account of the client: the game user id that the login reply
// delivers, and the platform identity the sign-in writes. One instance per
// process (Instance), made as the platform's session (PlatformAccountSession),
// which supplies the platform sign-in operations declared here.
//
// The login, the request machine and the session's direct requests join it
// later.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace game {

class AccountSession {
 public:
  virtual ~AccountSession() = default;
  AccountSession(const AccountSession&) = delete;
  AccountSession& operator=(const AccountSession&) = delete;

  static AccountSession& Instance();

  // The text the platform identity fields hold while nobody is signed in.
  static constexpr const char* kPlaceholder = "unknown";

  // The signed-in player's game user id; empty while nobody is signed in.
  const std::string& GetUserId() const { return userId_; }
  // The login stores the id; the wallet's analytics reports follow it.
  void SetUserId(std::string userId);
  // The server-assigned session value from the login reply; empty before
  // login. A secret: registered with DebugLog when it is set, so no log line
  // shows it (nor one of the tokens it replaced).
  const std::string& GetSessionToken() const { return sessionToken_; }
  void SetSessionToken(std::string token);

  // The signed-in player's nickname; the clan calls send it.
  const std::string& GetNickname() const { return nickname_; }
  void SetNickname(std::string nickname) { nickname_ = std::move(nickname); }
  // The player's avatar reference; the player-info request sends it.
  const std::string& GetAvatarId() const { return avatarId_; }
  void SetAvatarId(std::string avatarId) { avatarId_ = std::move(avatarId); }

  // ---- the bootstrap's values ----
  // The suffix that signs every request of this session; the bootstrap's
  // endpoints reply writes it. A secret: registered with DebugLog.
  const std::string& GetRequestSigningSuffix() const { return requestSigningSuffix_; }
  void SetRequestSigningSuffix(std::string suffix);
  // This device's identity: the engine's device identifier with the
  // client's suffix, taken on the first call (the engine keeps the
  // identifier in the data folder). Never logged.
  const std::string& GetDeviceIdentity();

  // ---- the platform identity ----
  const std::string& GetPlatformUserId() const { return platformUserId_; }
  void SetPlatformUserId(std::string id) { platformUserId_ = std::move(id); }
  const std::string& GetPlatformAlias() const { return platformAlias_; }
  void SetPlatformAlias(std::string alias) { platformAlias_ = std::move(alias); }
  const std::string& GetLinkedUserId() const { return linkedUserId_; }
  void SetLinkedUserId(std::string id) { linkedUserId_ = std::move(id); }
  // The platform id the account was linked with; none until the login tells.
  const std::optional<std::string>& GetLinkedPlatformId() const { return linkedPlatformId_; }
  void SetLinkedPlatformId(std::optional<std::string> id) { linkedPlatformId_ = std::move(id); }
  const std::string& GetSessionText() const { return sessionText_; }
  void SetSessionText(std::string text) { sessionText_ = std::move(text); }

  // Asks the account web service for a web session for the game user id.
  // (The direct request itself comes with the session's request machine;
  // until then only the ask is counted.)
  void RequestWebSession() { ++webSessionRequests; }

  // Starts linking the game account to a platform account (the purchase
  // account popup's link button). The web redirect joins the session's
  // request machine later; until then only the start is counted.
  virtual void StartAccountLink() { ++accountLinkStarts; }
  // Starts the account sequence after a platform account change; onDone
  // runs when it ends. (The sequence joins the login machine later; until
  // then only the start is counted and onDone is kept.)
  virtual void StartRelogin(std::function<void()> onDone) {
    ++reloginStarts;
    reloginDone_ = std::move(onDone);
  }

  // ---- the platform sign-in (supplied by the platform's session) ----
  // The flag is not used by the platform's session.
  virtual void StartPlatformSignIn(bool flag) { (void)flag; }
  virtual void SignOutPlatform() {}
  virtual void GetPlatformIdentity(std::string& alias, std::string& platformUserId) {
    alias = kPlaceholder;
    platformUserId = kPlaceholder;
  }
  // A notification the platform's session does not act on.
  virtual void OnPlatformStateChanged() {}

  // 2 or 3 while a direct request runs, 1 when finished.
  int32_t requestState = 0;
  int32_t signInCode = 0;
  bool webSessionReady = false;
  int32_t webSessionRequests = 0;
  int32_t accountLinkStarts = 0;
  int32_t reloginStarts = 0;
  // True while the platform authentication runs (one for all sessions).
  static inline bool platformSignInRunning = false;

  static void ResetForTesting();

 protected:
  AccountSession();

 private:
  std::string userId_;
  std::string sessionToken_;
  std::string nickname_;
  std::string avatarId_;
  std::string platformUserId_;
  std::string platformAlias_;
  std::string linkedUserId_;
  std::optional<std::string> linkedPlatformId_;
  std::string sessionText_;
  std::function<void()> reloginDone_;
  std::string requestSigningSuffix_;
  std::string deviceIdentity_;
};

}  // namespace game
