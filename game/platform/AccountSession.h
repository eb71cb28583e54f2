#pragma once
// The signed-in account of the client: the device and stored identities the
// client logs in with, the game user id, nickname, avatar and session token
// the login reply delivers, the platform identity of the local player and
// the link between the game account and a platform or social account.
//
// Every account operation that talks to the server runs through one request
// machine: state 1 is idle, states 2 to 12 are one operation each. An
// operation is begun with a callback that receives one result text; at most
// one runs at a time (a second begin gets FailureText at once) and each ends
// within 10 s. Begun in frame n, it is entered (its request sent) in the
// step of frame n + 1; its reply stores its values and returns the machine
// to idle, whose entry calls the callback once. Every operation carries a
// serial: a late reply still stores its values but ends only its own
// operation.
//
// The switch, the platform link and the lookup of the bound account also
// send the latest platform identity proof; without one for the signed-in
// platform player the session asks the native bridge first, and an
// operation whose proof does not come within its 10 s ends with FailureText.
//
// One instance per process (Instance), made as the platform's session
// (PlatformAccountSession), which supplies the four platform operations.
// Identities, tokens, signatures and salts are registered with DebugLog as
// secrets, so no log line shows them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GenericStateMachine.h"
#include "game/core/SessionCredentials.h"

namespace game {

class GenericServerRequest;
class JsonData;
class JsonObject;

class AccountSession {
 public:
  using ResultCallback = std::function<void(const std::string& result)>;

  virtual ~AccountSession();
  AccountSession(const AccountSession&) = delete;
  AccountSession& operator=(const AccountSession&) = delete;

  static AccountSession& Instance();

  // ---- fixed texts ----
  static constexpr const char* AcceptedTextA = "ok";
  // Also the platform code the account requests send.
  static constexpr const char* AcceptedTextB = "ios";
  static constexpr const char* FailureText = "failed";
  static constexpr const char* TimeoutText = "timeout";
  // The text the platform identity fields hold while nobody is signed in
  // (also the linked platform id the login sends).
  static constexpr const char* kPlaceholder = "unknown";
  // The second display value the lookup of the bound account leaves before
  // reading its reply.
  static constexpr const char* kLookupPlaceholder = "-";
  // The bundle id of a proof when no native bridge object answers for it.
  static constexpr const char* kDefaultBundleId = "com.example.game";
  // Analytics attribute names.
  static constexpr const char* kUserIdAttribute = "user_id";
  static constexpr const char* kNicknameAttribute = "nickname";

  static constexpr float kOperationSeconds = 10.0f;
  static constexpr int32_t kRequestKind = 5;
  static constexpr int32_t kSideRequestKind = 9;

  // Machine states.
  static constexpr int32_t kIdle = 1;
  static constexpr int32_t kLogin = 2;
  static constexpr int32_t kSwitchAccount = 3;
  static constexpr int32_t kLinkPlatform = 4;
  static constexpr int32_t kTransferCodeState = 5;
  static constexpr int32_t kRedeemTransferCode = 6;
  static constexpr int32_t kPlatformSignIn = 7;
  static constexpr int32_t kSocialLogin = 8;
  static constexpr int32_t kSocialLink = 9;
  static constexpr int32_t kSocialFriends = 10;
  static constexpr int32_t kSendFriendIds = 11;
  static constexpr int32_t kFriendSuggestions = 12;

  // The platform identity proof: what the server checks a platform player id
  // against. Signature and salt are Base64 texts.
  struct IdentityProof {
    std::string publicKeyUrl;
    std::string signature;
    std::string salt;
    int64_t timestamp = 0;
    std::string playerId;
    std::string bundleId;
  };

  // ---- life cycle ----
  bool GetInitialised() const { return initialised_; }
  void SetInitialised(bool on) { initialised_ = on; }
  // Builds the machine and reads the identities; once per process.
  void Init();
  // One step of the machine (the account watcher calls it every frame).
  void Update();
  int32_t GetCurrentState() const;
  bool IsIdle() const;
  bool TryBegin(const ResultCallback& callback);
  // resultText = text and the machine goes idle at once (calling the active
  // callback); an operation begun but not entered is still entered next step.
  void Abort(const std::string& text);
  // Seconds left of the chat ban.
  int32_t GetRemainingSeconds() const;

  // ---- begin operations: true when begun; otherwise the callback got FailureText ----
  bool BeginLogin(ResultCallback callback);
  bool BeginSwitchAccount(ResultCallback callback);
  bool BeginLinkPlatform(ResultCallback callback);
  bool BeginGetTransferCode(ResultCallback callback);
  bool BeginRedeemTransferCode(std::string code, ResultCallback callback);
  virtual bool BeginPlatformSignIn(ResultCallback callback);
  bool BeginSocialLink(ResultCallback callback);
  bool BeginSocialFriends(ResultCallback callback);

  // ---- requests beside the machine ----
  // The lookup of the game account bound to the platform player (the
  // conflict step): fills otherNickname, otherAccountValue and boundUserId.
  void RequestLinkedAccountInfo();
  void RequestWebUserId();
  void ReportWebUserId(const std::string& webUserId);
  // Sent only for an avatar; avatarId takes it at once.
  void ChangeAvatar(const std::optional<std::string>& avatar);
  // Nothing for an empty nickname; the callback gets the reply's result.
  void ChangeNickname(const std::string& nickname, ResultCallback callback);

  // ---- status queries ----
  // 0: no platform player; 2: this account is linked to it; 1: it is not.
  int32_t GetPlatformLinkState() const;
  // 1: linked already (or no platform player); 0: the platform player is
  // free; 2: it is bound to another game account.
  int32_t GetLinkStatus() const;
  // 0 or 1: the platform player is bound to another game account; 2: this
  // account is linked to another platform player; 3: nothing to report.
  int32_t GetConflictStatus() const;

  // ---- the identity proof ----
  const std::optional<IdentityProof>& GetIdentityProof() const { return proof_; }
  // The native bridge client hands every identity signature it receives
  // here; it becomes the proof of the signed-in platform player.
  void OnIdentityProof(const std::optional<std::string>& publicKeyUrl, const std::optional<std::string>& signature,
                       const std::optional<std::string>& salt, int64_t timestamp);

  // ---- the account monitor's sequence ----
  // Starts the platform account check (after a platform account change).
  virtual void StartRelogin(std::function<void()> onDone);
  // Steps the running account check.
  void StepRelogin();
  // Starts linking the game account to a platform account (the purchase
  // account popup's link button): begins the platform link.
  virtual void StartAccountLink();

  // The HUD's typed identity: replaces both identities and restarts at the
  // boot scene. A development aid: refused unless BuildConfig's development
  // switch is on.
  bool ApplyTypedIdentity(const std::string& identity);

  // ---- accessors ----
  const std::string& GetRequestSigningSuffix() const { return requestSigningSuffix_; }
  void SetRequestSigningSuffix(std::string suffix);
  // Read from the device on first use (the bootstrap asks before Init).
  const std::string& GetDeviceIdentity();
  void SetDeviceIdentity(std::string identity);
  const std::string& GetStoredIdentity() const { return storedIdentity_; }
  void SetStoredIdentity(std::string identity);
  const std::string& GetPlatformCode() const { return platformCode_; }
  void SetPlatformCode(std::string code) { platformCode_ = std::move(code); }
  const std::string& GetPlatformUserId() const { return platformUserId_; }
  void SetPlatformUserId(std::string id) { platformUserId_ = std::move(id); }
  const std::string& GetPlatformAlias() const { return platformAlias_; }
  void SetPlatformAlias(std::string alias) { platformAlias_ = std::move(alias); }
  const std::string& GetNickname() const { return nickname_; }
  // Also the analytics nickname attribute.
  void SetNickname(std::string nickname);
  const std::string& GetSpareText() const { return spareText_; }
  void SetSpareText(std::string text) { spareText_ = std::move(text); }
  // The user id and the session token are kept in SessionCredentials, where
  // the transport and the wallet below the client read them.
  const std::string& GetUserId() const { return SessionCredentials::UserId(); }
  void SetUserId(std::string userId) { SessionCredentials::SetUserId(std::move(userId)); }
  // The game user id the server reports as bound to the platform player;
  // empty while none is known.
  const std::string& GetBoundUserId() const { return boundUserId_; }
  void SetBoundUserId(std::string id) { boundUserId_ = std::move(id); }
  // The platform id linked to this game account; none until the login tells.
  const std::optional<std::string>& GetLinkedPlatformId() const { return linkedPlatformId_; }
  void SetLinkedPlatformId(std::optional<std::string> id) { linkedPlatformId_ = std::move(id); }
  // Empty before login. A secret: registered with DebugLog when set, so no
  // log line shows it (nor one of the tokens it replaced).
  const std::string& GetSessionToken() const { return SessionCredentials::SessionToken(); }
  void SetSessionToken(std::string token);
  int32_t GetWaitSeconds() const { return waitSeconds_; }
  void SetWaitSeconds(int32_t seconds) { waitSeconds_ = seconds; }
  int32_t GetWaitReason() const { return waitReason_; }
  void SetWaitReason(int32_t reason) { waitReason_ = reason; }
  const std::string& GetAvatarId() const { return avatarId_; }
  void SetAvatarId(std::string avatarId) { avatarId_ = std::move(avatarId); }
  const std::string& GetLinkFlag() const { return linkFlag_; }
  // The last link's refusal was one the server gave as final (asking again
  // cannot change it).
  bool LinkRefusedFinally() const { return linkRefusedFinally_; }
  void SetLinkFlag(std::string flag) { linkFlag_ = std::move(flag); }
  const std::string& GetTransferCode() const { return transferCode_; }
  void SetTransferCode(std::string code) { transferCode_ = std::move(code); }
  const std::string& GetResultText() const { return resultText_; }
  void SetResultText(std::string text) { resultText_ = std::move(text); }
  void SetTimeout(float seconds) { timeout_ = seconds; }
  float GetTimeout() const { return timeout_; }
  int32_t GetPendingState() const { return pendingState_; }
  void SetPendingState(int32_t state) { pendingState_ = state; }
  const std::string& GetOtherNickname() const { return otherNickname_; }
  const std::string& GetOtherAccountValue() const { return otherAccountValue_; }
  void SetOtherAccountValue(std::string value) { otherAccountValue_ = std::move(value); }
  bool GetWebUserIdReceived() const { return webUserIdReceived_; }
  void SetWebUserIdReceived(bool received) { webUserIdReceived_ = received; }
  int32_t GetChatBanSeconds() const { return chatBanSeconds_; }

  // ---- the platform operations (supplied by the platform's session) ----
  virtual void SignOutOfPlatform() { PlatformSignOut(); }
  bool HasPlatformUser() const;
  virtual void PlatformInit() {}
  virtual void GetPlatformIdentity(std::string& alias, std::string& platformUserId) {
    alias = kPlaceholder;
    platformUserId = kPlaceholder;
  }
  // The enter handler of state 7.
  virtual void PlatformSignIn() {}
  virtual void PlatformSignOut() {}
  // The web user id's reply came in the sign-in it was sent for.
  virtual void WebUserIdArrived() {}

  // Starts of the account link and the account check, and the web user ids
  // reported (read by tests).
  int32_t accountLinkStarts = 0;
  int32_t reloginStarts = 0;
  std::vector<std::string> reportedWebUserIds;
  // True while the platform authentication runs (one for all sessions).
  static inline bool platformSignInRunning = false;
  // Set by the main scene's pause handler while the sign-in above runs.
  static inline bool pausedDuringSignIn = false;
  // With the tracking switch on, the main scene's focus handler keeps the
  // in-foreground flag: cleared when the application loses the focus, set
  // when it comes back.
  static inline bool trackingSwitch = false;
  static inline bool inForeground = true;

  // The main scene's start tells the session it began (argument 0); the
  // session counts the notices and acts on none of them.
  virtual void OnSceneStart(int32_t value);
  int32_t sceneStartNotices() const { return sceneStartNotices_; }

  static void ResetToStart();
  // Test support: a chat ban of that many seconds from now.
  void SetChatBanForTesting(int32_t seconds);

 protected:
  AccountSession();

  // The serial of the operation in flight (0 while idle).
  uint64_t activeSerial() const { return activeSerial_; }
  // Ends the operation of that serial: pendingState = 1 when it is still the
  // one in flight. False (nothing changed) for a stale serial.
  bool EndOperation(uint64_t serial);

 private:
  using Machine = GenericStateMachine<int32_t>;

  bool Begin(int32_t state, ResultCallback callback);
  // The result (for the operation of that serial only), then its end.
  void Finish(uint64_t serial, std::string result);
  // A reply whose result key's text is the result.
  static void OnResultTextReply(AccountSession& session, uint64_t serial, const GenericServerRequest& request);
  // A reply whose data object is applied (even late) and makes the result
  // AcceptedTextA; a text result is the result; anything else FailureText.
  void OnDataReply(uint64_t serial, const GenericServerRequest& request,
                   const std::function<void(const JsonObject& data)>& apply);
  void OnIdleEnter();
  void OnRequestUpdate();
  void EnterState(int32_t state);

  // Sends on the account endpoint with the session's suffix; the reply goes
  // to the handler with the serial of the operation it belongs to.
  void Send(std::string_view path, std::vector<std::pair<std::string_view, std::string>> parameters,
            int32_t kind, std::function<void(AccountSession&, uint64_t serial, const GenericServerRequest&)> handler);
  // The proof of the signed-in platform player, or none.
  const IdentityProof* ProofAtHand() const;
  void AskForProof();
  void AddProof(std::vector<std::pair<std::string_view, std::string>>& parameters) const;

  void RequestLogin();
  void HandleLoginReply(uint64_t serial, const GenericServerRequest& request);
  void RequestSwitchAccount();
  void RequestLinkPlatform();
  void RequestTransferCode();
  void RequestRedeemTransferCode();
  void EnsureSocialLogin();
  void RequestSocialLink();
  void EnsureSocialFriends();
  void RequestSocialFriends();
  void OnSocialFriendsReply(uint64_t serial, const GenericServerRequest& request);
  void SendFriendSuggestions();
  void SendLinkedAccountInfo();
  void StoreIdentity();

  bool initialised_ = false;
  std::string requestSigningSuffix_;
  std::string deviceIdentity_;
  std::string storedIdentity_;
  std::string platformCode_;
  std::string platformUserId_;
  std::string platformAlias_;
  std::string nickname_;
  std::string spareText_;
  std::string boundUserId_;
  std::optional<std::string> linkedPlatformId_;
  int32_t waitSeconds_ = 0;
  int32_t waitReason_ = 0;
  bool webUserIdReceived_ = false;
  int32_t chatBanSeconds_ = 0;
  float chatBanStamp_ = 0.0f;
  std::string avatarId_;
  std::string linkFlag_;
  bool linkRefusedFinally_ = false;
  std::string transferCode_;
  std::unique_ptr<Machine> machine_;
  float timeout_ = 0.0f;
  std::string typedTransferCode_;
  int32_t pendingState_ = 0;
  ResultCallback activeCallback_;
  ResultCallback queuedCallback_;
  std::string resultText_;
  std::string pendingNickname_;
  ResultCallback nicknameCallback_;
  std::string otherNickname_;
  std::string otherAccountValue_;

  uint64_t serialCounter_ = 0;
  uint64_t activeSerial_ = 0;
  std::optional<IdentityProof> proof_;
  // The operation state whose request waits for a proof (0: none), and the
  // lookup's wait with its own 10 s.
  int32_t proofWaitState_ = 0;
  bool lookupWaitsForProof_ = false;
  float lookupProofTimeout_ = 0.0f;
  int32_t sceneStartNotices_ = 0;
};

}  // namespace game
