#include "game/platform/AccountSession.h"

#include <charconv>
#include <memory>

#include "engine/io/SystemInfo.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/ClientSession.h"
#include "game/core/SessionCredentials.h"
#include "game/core/DebugLog.h"
#include "game/core/DeviceUtil.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/platform/NativeBridgeClient.h"
#include "game/net/ServerCallParams.h"
#include "game/json/JsonCodec.h"
#include "game/platform/AccountWatcher.h"
#include "game/models/FriendListService.h"
#include "game/net/GenericServerRequest.h"
#include "game/net/NetworkManager.h"
#include "game/net/SignedReply.h"
#include "engine/text/OutsideText.h"
#include "game/core/ServerConfig.h"
#include "game/platform/AccountCheckSequence.h"
#include "game/platform/FacebookGameBridge.h"
#include "game/platform/PlatformAccountSession.h"
#include "game/platform/native/KeychainIdentityStore.h"
#include "game/platform/native/NativeBridge.h"
#include "game/models/HudLink.h"
#include "game/core/BuildConfig.h"

namespace game {
namespace {

std::unique_ptr<AccountSession>& Stored() {
  static std::unique_ptr<AccountSession> session;
  return session;
}

// The reply as a JSON object, read within the reply budget; none for
// anything else (a broken text too), with `why` saying what it was.
std::optional<JsonData> ReadObject(const GenericServerRequest& request, std::string* why = nullptr) {
  std::optional<JsonData> reply = SignedReply::Read(request, why);
  if (!reply) return std::nullopt;
  if (reply->IsObject()) return reply;
  if (why != nullptr) *why = "not an object: " + engine::Excerpt(request.GetReplyText(), 60);
  return std::nullopt;
}

const JsonData* Member(const JsonData& object, std::string_view key) {
  const JsonObject* members = object.If<JsonObject>();
  return members ? members->find(key) : nullptr;
}

const JsonObject* ObjectMember(const JsonData& object, std::string_view key) {
  const JsonData* value = Member(object, key);
  return value ? value->If<JsonObject>() : nullptr;
}

// A member cast to a text: empty when absent or of another type.
std::string TextOf(const JsonObject& object, std::string_view key) {
  const JsonData* value = object.find(key);
  const std::string* text = value ? value->If<std::string>() : nullptr;
  return text ? *text : std::string();
}

std::optional<std::string> OptionalTextOf(const JsonObject& object, std::string_view key) {
  const JsonData* value = object.find(key);
  const std::string* text = value ? value->If<std::string>() : nullptr;
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The result key as a text; empty when absent or not a text.
std::string ResultText(const JsonData& reply) {
  const JsonData* result = Member(reply, ProtocolKeys::kResult);
  const std::string* text = result ? result->If<std::string>() : nullptr;
  return text ? *text : std::string();
}

// A decimal 32-bit whole number: a text of an optional '-' and digits, or a
// JSON integer in range.
std::optional<int32_t> DecimalOf(const JsonData* value) {
  if (value == nullptr) return std::nullopt;
  if (value->IsInt()) {
    const int64_t n = value->Get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(n);
  }
  const std::string* text = value->If<std::string>();
  if (text == nullptr || text->empty()) return std::nullopt;
  int32_t n = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, n);
  if (error != std::errc() || stop != end) return std::nullopt;
  return n;
}

bool IsAccepted(const std::string& result) {
  return result == AccountSession::AcceptedTextA || result == AccountSession::AcceptedTextB;
}

}  // namespace

AccountSession& AccountSession::Instance() {
  auto& session = Stored();
  if (!session) session = std::make_unique<PlatformAccountSession>();
  return *session;
}

AccountSession::AccountSession() : platformUserId_(kPlaceholder), platformAlias_(kPlaceholder) {}

AccountSession::~AccountSession() = default;

void AccountSession::OnSceneStart(int32_t /*value*/) { ++sceneStartNotices_; }

void AccountSession::ResetToStart() {
  Stored().reset();
  SessionCredentials::Clear();
  platformSignInRunning = false;
  pausedDuringSignIn = false;
  trackingSwitch = false;
  inForeground = true;
  AccountCheckSequence::ResetToStart();
}

// ---- life cycle ----

void AccountSession::Init() {
  machine_ = std::make_unique<Machine>();
  machine_->CreateState(kIdle);
  machine_->GetState(kIdle)->AddEnterCallback(StateEnterCallback::Bind<&AccountSession::OnIdleEnter>(this));
  for (int32_t state = kLogin; state <= kFriendSuggestions; ++state) {
    machine_->CreateState(state);
    auto* entry = machine_->GetState(state);
    entry->AddEnterCallback(StateEnterCallback([this, state] { EnterState(state); }));
    entry->AddUpdateCallback(StateUpdateCallback::Bind<&AccountSession::OnRequestUpdate>(this));
  }
  machine_->ChangeState(kIdle);
  timeout_ = 0.0f;
  SetDeviceIdentity(DeviceUtil::GetDeviceId());
  std::optional<std::string> stored = KeychainIdentityStore::Read();
  spareText_ = AcceptedTextA;
  SetStoredIdentity(stored && !stored->empty() ? std::move(*stored) : deviceIdentity_);
  platformCode_ = AcceptedTextB;
  PlatformInit();
  GetPlatformIdentity(platformAlias_, platformUserId_);
  resultText_ = AcceptedTextA;
}

int32_t AccountSession::GetCurrentState() const {
  const auto* state = machine_ ? machine_->CurrentState() : nullptr;
  return state ? state->Key : 0;
}

bool AccountSession::IsIdle() const { return GetCurrentState() == kIdle && pendingState_ < 2; }

bool AccountSession::TryBegin(const ResultCallback& callback) {
  if (IsIdle()) return true;
  resultText_ = FailureText;
  if (callback) callback(FailureText);
  return false;
}

void AccountSession::Update() {
  if (!machine_) return;
  machine_->Update();
  if (pendingState_ != 0) {
    const int32_t next = pendingState_;
    pendingState_ = 0;
    machine_->ChangeState(next);
  }
  if (queuedCallback_) {
    activeCallback_ = std::move(queuedCallback_);
    queuedCallback_ = nullptr;
  }
  // The lookup runs beside the machine: its wait for a proof counts here.
  if (lookupWaitsForProof_) {
    if (lookupProofTimeout_ > 0.0f) {
      lookupProofTimeout_ -= engine::Time::deltaTime();
    } else {
      lookupWaitsForProof_ = false;
      DebugLog::Warning("AccountSession: no identity proof arrived; the account lookup is not sent");
    }
  }
}

void AccountSession::Abort(const std::string& text) {
  resultText_ = text;
  if (machine_) machine_->ChangeState(kIdle);
}

void AccountSession::SetChatBanForTesting(int32_t seconds) {
  chatBanSeconds_ = seconds;
  chatBanStamp_ = engine::Time::realtimeSinceStartup();
}

int32_t AccountSession::GetRemainingSeconds() const {
  const float left = static_cast<float>(chatBanSeconds_) + chatBanStamp_ - engine::Time::realtimeSinceStartup();
  return engine::SaturateToInt32(left);
}

bool AccountSession::Begin(int32_t state, ResultCallback callback) {
  if (!TryBegin(callback)) return false;
  timeout_ = kOperationSeconds;
  queuedCallback_ = std::move(callback);
  pendingState_ = state;
  return true;
}

bool AccountSession::BeginLogin(ResultCallback callback) { return Begin(kLogin, std::move(callback)); }
bool AccountSession::BeginSwitchAccount(ResultCallback callback) { return Begin(kSwitchAccount, std::move(callback)); }
bool AccountSession::BeginLinkPlatform(ResultCallback callback) { return Begin(kLinkPlatform, std::move(callback)); }
bool AccountSession::BeginGetTransferCode(ResultCallback callback) {
  return Begin(kTransferCodeState, std::move(callback));
}
bool AccountSession::BeginRedeemTransferCode(std::string code, ResultCallback callback) {
  if (!Begin(kRedeemTransferCode, std::move(callback))) return false;
  typedTransferCode_ = std::move(code);
  return true;
}
bool AccountSession::BeginPlatformSignIn(ResultCallback callback) {
  return Begin(kPlatformSignIn, std::move(callback));
}
bool AccountSession::BeginSocialLink(ResultCallback callback) { return Begin(kSocialLogin, std::move(callback)); }
bool AccountSession::BeginSocialFriends(ResultCallback callback) {
  return Begin(kSocialFriends, std::move(callback));
}

void AccountSession::OnIdleEnter() {
  activeSerial_ = 0;
  proofWaitState_ = 0;
  if (!activeCallback_) return;
  ResultCallback callback = std::move(activeCallback_);
  activeCallback_ = nullptr;
  callback(resultText_);
}

void AccountSession::OnRequestUpdate() {
  // The test comes first: the time-out fires on the first step that finds
  // the time used up.
  if (timeout_ > 0.0f) {
    timeout_ -= engine::Time::deltaTime();
    return;
  }
  // An operation still waiting for its identity proof did not fail by the
  // server's silence but for want of the proof.
  resultText_ = proofWaitState_ != 0 ? FailureText : TimeoutText;
  machine_->ChangeState(kIdle);
}

void AccountSession::Finish(uint64_t serial, std::string result) {
  if (serial != 0 && serial == activeSerial_) resultText_ = std::move(result);
  EndOperation(serial);
}

void AccountSession::OnResultTextReply(AccountSession& session, uint64_t serial, const GenericServerRequest& request) {
  const std::optional<JsonData> reply = ReadObject(request);
  session.Finish(serial, reply ? ResultText(*reply) : std::string(FailureText));
}

void AccountSession::OnDataReply(uint64_t serial, const GenericServerRequest& request,
                                 const std::function<void(const JsonObject& data)>& apply) {
  const std::optional<JsonData> reply = ReadObject(request);
  if (!reply) {
    Finish(serial, FailureText);
  } else if (const JsonObject* data = ObjectMember(*reply, ProtocolKeys::kResult)) {
    apply(*data);
    Finish(serial, AcceptedTextA);
  } else {
    Finish(serial, ResultText(*reply));
  }
}

bool AccountSession::EndOperation(uint64_t serial) {
  if (serial == 0 || serial != activeSerial_) return false;
  pendingState_ = kIdle;
  return true;
}

void AccountSession::EnterState(int32_t state) {
  activeSerial_ = ++serialCounter_;
  proofWaitState_ = 0;
  switch (state) {
    case kLogin: RequestLogin(); break;
    case kSwitchAccount: RequestSwitchAccount(); break;
    case kLinkPlatform: RequestLinkPlatform(); break;
    case kTransferCodeState: RequestTransferCode(); break;
    case kRedeemTransferCode: RequestRedeemTransferCode(); break;
    case kPlatformSignIn: PlatformSignIn(); break;
    case kSocialLogin: EnsureSocialLogin(); break;
    case kSocialLink: RequestSocialLink(); break;
    case kSocialFriends: EnsureSocialFriends(); break;
    case kSendFriendIds: RequestSocialFriends(); break;
    case kFriendSuggestions: SendFriendSuggestions(); break;
    default: break;
  }
}

// ---- transport ----

void AccountSession::Send(std::string_view path, std::vector<std::pair<std::string_view, std::string>> parameters,
                          int32_t kind,
                          std::function<void(AccountSession&, uint64_t, const GenericServerRequest&)> handler) {
  GenericParameters form;
  for (auto& [key, value] : parameters) form.insert_or_assign(std::string(key), std::move(value));
  const uint64_t serial = activeSerial_;
  AccountSession* self = this;
  auto request = NetworkManager::Instance().SendGeneric(
      ServerConfig::GetAccountUrls(), path, std::move(form), requestSigningSuffix_,
      [self, serial, handler = std::move(handler)](GenericServerRequest& request) {
        // The session may have been replaced meanwhile (a test, a restart).
        if (Stored().get() != self) return;
        handler(*self, serial, request);
      },
      kind);
  // A failed transfer or an error page reaches the handler too, which takes
  // it as no reply: the operation ends now, not by its time-out.
  if (request) request->SetCompleteOnFailure(true);
}

const AccountSession::IdentityProof* AccountSession::ProofAtHand() const {
  if (!proof_ || !HasPlatformUser() || proof_->playerId != platformUserId_) return nullptr;
  return &*proof_;
}

void AccountSession::AskForProof() {
  engine::GameObject* object = engine::GameObject::Find(native::kBridgeObject);
  NativeBridgeClient* bridge = object ? object->GetComponent<NativeBridgeClient>() : nullptr;
  if (bridge == nullptr) {
    DebugLog::Warning("AccountSession: no native bridge to ask for an identity proof");
    return;
  }
  bridge->RequestIdentitySignature();
}

void AccountSession::AddProof(std::vector<std::pair<std::string_view, std::string>>& parameters) const {
  const IdentityProof& proof = *ProofAtHand();
  parameters.emplace_back(ProtocolKeys::kProofPublicKeyUrl, proof.publicKeyUrl);
  parameters.emplace_back(ProtocolKeys::kProofSignature, proof.signature);
  parameters.emplace_back(ProtocolKeys::kProofSalt, proof.salt);
  parameters.emplace_back(ProtocolKeys::kProofTimestamp, std::to_string(proof.timestamp));
  parameters.emplace_back(ProtocolKeys::kProofPlayerId, proof.playerId);
  parameters.emplace_back(ProtocolKeys::kProofBundleId, proof.bundleId);
}

void AccountSession::OnIdentityProof(const std::optional<std::string>& publicKeyUrl,
                                     const std::optional<std::string>& signature,
                                     const std::optional<std::string>& salt, int64_t timestamp) {
  if (!publicKeyUrl || !signature || !salt || signature->empty() || !HasPlatformUser()) return;
  IdentityProof proof;
  proof.publicKeyUrl = *publicKeyUrl;
  proof.signature = *signature;
  proof.salt = *salt;
  proof.timestamp = timestamp;
  proof.playerId = platformUserId_;
  engine::GameObject* object = engine::GameObject::Find(native::kBridgeObject);
  const auto bundle = object && object->GetComponent<NativeBridgeClient>() ? NativeBridgeClient::GetBundleIdentifier()
                                                                          : std::nullopt;
  proof.bundleId = bundle ? *bundle : std::string(kDefaultBundleId);
  DebugLog::AddSecret(proof.signature);
  DebugLog::AddSecret(proof.salt);
  proof_ = std::move(proof);

  // What waited for it goes now.
  const int32_t waiting = proofWaitState_;
  if (waiting != 0 && GetCurrentState() == waiting) {
    proofWaitState_ = 0;
    if (waiting == kSwitchAccount) RequestSwitchAccount();
  }
  if (lookupWaitsForProof_) {
    lookupWaitsForProof_ = false;
    SendLinkedAccountInfo();
  }
}

// ---- state 2: login ----

void AccountSession::RequestLogin() {
  Send(ServerConfig::kLoginPath,
       {{ProtocolKeys::kPlatformCode, platformCode_},
        {ProtocolKeys::kDeviceIdentity, deviceIdentity_},
        {ProtocolKeys::kStoredIdentity, storedIdentity_},
        {ProtocolKeys::kLinkedPlatformId, kPlaceholder},
        {ProtocolKeys::kNickname, ""},
        {ProtocolKeys::kSpareText, spareText_},
        {ProtocolKeys::kOperatingSystem, engine::SystemInfo::operatingSystem()}},
       kRequestKind, [](AccountSession& s, uint64_t serial, const GenericServerRequest& r) {
         s.HandleLoginReply(serial, r);
       });
}

void AccountSession::HandleLoginReply(uint64_t serial, const GenericServerRequest& request) {
  std::string why;
  const std::optional<JsonData> reply = ReadObject(request, &why);
  if (!reply) {
    // Not a reply at all: the operation fails now instead of passing on an
    // earlier result as if it were this one's.
    DebugLog::Warning("AccountSession: the login reply is " + why);
    Finish(serial, FailureText);
    return;
  }
  const JsonObject* data = ObjectMember(*reply, ProtocolKeys::kResult);
  if (data == nullptr) {
    // A refusal: the server's own answer, nothing wrong with the reply.
    Finish(serial, ResultText(*reply));
    return;
  }
  // Everything is checked before anything is written: a data object without
  // its profile or with a wait or chat ban that is no number fails whole.
  const JsonData* profileValue = data->find(ProtocolKeys::kProfile);
  const JsonObject* profile = profileValue ? profileValue->If<JsonObject>() : nullptr;
  const std::optional<int32_t> wait = profile ? DecimalOf(profile->find(ProtocolKeys::kWaitSeconds)) : std::nullopt;
  const std::optional<int32_t> chatBan =
      profile ? DecimalOf(profile->find(ProtocolKeys::kChatBanSeconds)) : std::nullopt;
  std::optional<int32_t> reason;
  bool reasonOk = true;
  if (profile != nullptr) {
    const JsonData* reasonValue = profile->find(ProtocolKeys::kWaitReason);
    const std::string* reasonText = reasonValue ? reasonValue->If<std::string>() : nullptr;
    if (reasonValue != nullptr && !(reasonText != nullptr && reasonText->empty())) {
      reason = DecimalOf(reasonValue);
      reasonOk = reason.has_value();
    }
  }
  if (profile == nullptr || !wait || !chatBan || !reasonOk) {
    DebugLog::Warning(std::string("AccountSession: the login reply is incomplete (") +
                      (profile == nullptr ? "no profile"
                       : !wait            ? "its wait is no number"
                       : !chatBan         ? "its chat ban is no number"
                                          : "its wait reason is no number") +
                      ")");
    Finish(serial, FailureText);
    return;
  }

  SetUserId(TextOf(*data, ProtocolKeys::kAccountId));
  AnalyticsBridge::SetUserAttributeText(kUserIdAttribute, GetUserId());
  SetNickname(TextOf(*profile, ProtocolKeys::kNickname));
  avatarId_ = TextOf(*profile, ProtocolKeys::kAvatar);
  linkedPlatformId_ = OptionalTextOf(*profile, ProtocolKeys::kLinkedPlatformId);
  SetSessionToken(TextOf(*profile, ProtocolKeys::kSessionToken));
  waitSeconds_ = *wait;
  if (reason) waitReason_ = *reason;
  chatBanSeconds_ = *chatBan;
  chatBanStamp_ = engine::Time::realtimeSinceStartup();
  // A late reply stores its values like a timely one; the result text
  // belongs to the operation in flight.
  if (serial == activeSerial_) resultText_ = AcceptedTextA;
  if (auto watcher = AccountWatcher::Instance()) watcher->ResetStoredId();
  SetStoredIdentity(deviceIdentity_);
  StoreIdentity();
  EndOperation(serial);
}

void AccountSession::StoreIdentity() {
  KeychainIdentityStore::Delete();
  KeychainIdentityStore::Write(deviceIdentity_);
}

// ---- states 3 to 6 ----

void AccountSession::RequestSwitchAccount() {
  if (ProofAtHand() == nullptr) {
    proofWaitState_ = kSwitchAccount;
    AskForProof();
    return;
  }
  std::vector<std::pair<std::string_view, std::string>> parameters = {
      {ProtocolKeys::kPlatformCode, platformCode_},
      {ProtocolKeys::kDeviceIdentity, deviceIdentity_},
      {ProtocolKeys::kUserId, boundUserId_}};
  AddProof(parameters);
  Send(ServerConfig::kSwitchAccountPath, std::move(parameters), kRequestKind,
       &AccountSession::OnResultTextReply);
}

void AccountSession::RequestLinkPlatform() {
  // Without both ids nothing is sent: the operation ends by its time-out.
  if (platformUserId_.empty() || GetUserId().empty()) return;
  linkRefusedFinally_ = false;
  Send(ServerConfig::kPlatformLinkPath,
       {{ProtocolKeys::kPlatformCode, platformCode_},
        {ProtocolKeys::kLinkedPlatformId, platformUserId_},
        {ProtocolKeys::kUserId, GetUserId()},
        {ProtocolKeys::kSpareText, spareText_}},
       kRequestKind, [](AccountSession& s, uint64_t serial, const GenericServerRequest& r) {
         // A refusal the server marks final is not worth asking again.
         const std::optional<JsonData> reply = ReadObject(r);
         const JsonObject* object = reply ? reply->If<JsonObject>() : nullptr;
         const JsonData* final = object ? object->find(ProtocolKeys::kFinalRefusal) : nullptr;
         if (serial == s.activeSerial_) s.linkRefusedFinally_ = final != nullptr && final->If<bool>() && *final->If<bool>();
         s.OnDataReply(serial, r, [&s](const JsonObject& data) {
           s.boundUserId_ = TextOf(data, ProtocolKeys::kUserId);
           if (s.boundUserId_ == s.GetUserId()) s.linkedPlatformId_ = s.platformUserId_;
           s.linkFlag_ = TextOf(data, ProtocolKeys::kLinkFlag);
         });
       });
}

void AccountSession::RequestTransferCode() {
  Send(ServerConfig::kTransferCodePath,
       {{ProtocolKeys::kPlatformCode, platformCode_}, {ProtocolKeys::kUserId, GetUserId()}}, kRequestKind,
       [](AccountSession& s, uint64_t serial, const GenericServerRequest& r) {
         s.OnDataReply(serial, r, [&s](const JsonObject& data) {
           s.transferCode_ = TextOf(data, ProtocolKeys::kTransferCode);
           DebugLog::AddSecret(s.transferCode_);
         });
       });
}

void AccountSession::RequestRedeemTransferCode() {
  DebugLog::AddSecret(typedTransferCode_);
  Send(ServerConfig::kTransferRedeemPath,
       {{ProtocolKeys::kPlatformCode, platformCode_},
        {ProtocolKeys::kDeviceIdentity, deviceIdentity_},
        {ProtocolKeys::kTransferCode, typedTransferCode_},
        {ProtocolKeys::kLinkedPlatformId, platformUserId_}},
       kRequestKind, &AccountSession::OnResultTextReply);
}

// ---- states 8 to 12: the social network ----

void AccountSession::EnsureSocialLogin() {
  const uint64_t serial = activeSerial_;
  auto checked = [this, serial] {
    if (Stored().get() != this || serial != activeSerial_) return;
    pendingState_ = FacebookGameBridge::IsLoggedIn() ? kSocialLink : kIdle;
  };
  if (FacebookGameBridge::IsInitialized() && FacebookGameBridge::IsLoggedIn()) {
    checked();
  } else {
    FacebookGameBridge::Login(checked);
  }
}

void AccountSession::RequestSocialLink() {
  const std::string token = FacebookGameBridge::GetAccessToken();
  DebugLog::AddSecret(token);
  Send(ServerConfig::kSocialLinkPath,
       {{ProtocolKeys::kUserId, GetUserId()},
        {ProtocolKeys::kSocialUserId, FacebookGameBridge::GetUserId()},
        {ProtocolKeys::kSocialAccessToken, token}},
       kRequestKind, &AccountSession::OnResultTextReply);
}

void AccountSession::EnsureSocialFriends() {
  const uint64_t serial = activeSerial_;
  auto checked = [this, serial] {
    if (Stored().get() != this || serial != activeSerial_) return;
    const auto& friends = FacebookGameBridge::GetFriends();
    pendingState_ = friends && !friends->empty() ? kSendFriendIds : kIdle;
  };
  if (FacebookGameBridge::IsInitialized() && FacebookGameBridge::IsLoggedIn() &&
      FacebookGameBridge::GetInviteList() == nullptr) {
    FacebookGameBridge::LoadFriends(checked);
  } else {
    checked();
  }
}

void AccountSession::RequestSocialFriends() {
  JsonList ids;
  if (const auto& friends = FacebookGameBridge::GetFriends()) {
    for (const SocialFriend& entry : *friends) ids.emplace_back(entry.userId);
  }
  Send(ServerConfig::kSocialFriendsPath,
       {{ProtocolKeys::kUserId, GetUserId()}, {ProtocolKeys::kFriendIds, JsonCodec::Serialize(JsonData(std::move(ids)))}},
       kRequestKind, [](AccountSession& s, uint64_t serial, const GenericServerRequest& r) {
         s.OnSocialFriendsReply(serial, r);
       });
}

void AccountSession::OnSocialFriendsReply(uint64_t serial, const GenericServerRequest& request) {
  const std::optional<JsonData> reply = ReadObject(request);
  if (!reply) {
    Finish(serial, FailureText);
    return;
  }
  const JsonData* result = Member(*reply, ProtocolKeys::kResult);
  if (const JsonList* groups = result ? result->If<JsonList>() : nullptr) {
    std::vector<std::string> invites;
    for (const JsonData& group : *groups) {
      const JsonObject* members = group.If<JsonObject>();
      if (members == nullptr) continue;
      for (size_t i = 0; i < members->size(); ++i) {
        const JsonList* ids = members->member_at(i).value.If<JsonList>();
        if (ids == nullptr) continue;
        for (const JsonData& id : *ids) {
          const std::string* text = id.If<std::string>();
          // A malformed list stops the handling; the state then times out.
          if (text == nullptr) return;
          if (!FriendListService::Instance().IsFriend(*text)) invites.push_back(*text);
        }
      }
    }
    FacebookGameBridge::SetInviteList(invites);
  }
  if (serial == activeSerial_) pendingState_ = kFriendSuggestions;
}

void AccountSession::SendFriendSuggestions() {
  FacebookGameBridge::SendInviteList();
  pendingState_ = kIdle;
}

// ---- requests beside the machine ----

void AccountSession::RequestLinkedAccountInfo() {
  AccountSession& session = Instance();
  session.otherAccountValue_.clear();
  if (session.ProofAtHand() == nullptr) {
    session.lookupWaitsForProof_ = true;
    session.lookupProofTimeout_ = kOperationSeconds;
    session.AskForProof();
    return;
  }
  session.SendLinkedAccountInfo();
}

void AccountSession::SendLinkedAccountInfo() {
  std::vector<std::pair<std::string_view, std::string>> parameters = {
      {ProtocolKeys::kPlatformCode, platformCode_},
      {ProtocolKeys::kLinkedPlatformId, platformUserId_},
      {ProtocolKeys::kUserId, GetUserId()}};
  AddProof(parameters);
  Send(ServerConfig::kPlatformLinkPath, std::move(parameters), kRequestKind,
       [](AccountSession& s, uint64_t, const GenericServerRequest& r) {
         s.otherAccountValue_ = kLookupPlaceholder;
         const std::optional<JsonData> reply = ReadObject(r);
         const JsonObject* data = reply ? ObjectMember(*reply, ProtocolKeys::kResult) : nullptr;
         if (data == nullptr) return;
         s.otherNickname_ = TextOf(*data, ProtocolKeys::kNickname);
         s.otherAccountValue_ = TextOf(*data, ProtocolKeys::kSecondValue);
         s.boundUserId_ = TextOf(*data, ProtocolKeys::kUserId);
       });
}

void AccountSession::RequestWebUserId() {
  Send(ServerConfig::kWebUserIdPath, {{ProtocolKeys::kUserId, GetUserId()}}, kSideRequestKind,
       [](AccountSession& s, uint64_t serial, const GenericServerRequest& r) {
         const std::optional<JsonData> reply = ReadObject(r);
         if (reply && serial == s.activeSerial_) s.resultText_ = ResultText(*reply);
         s.webUserIdReceived_ = true;
         // A side reply ends only the platform sign-in it was sent for.
         if (s.GetCurrentState() == kPlatformSignIn) {
           s.WebUserIdArrived();
           s.EndOperation(serial);
         }
       });
}

void AccountSession::ReportWebUserId(const std::string& webUserId) {
  reportedWebUserIds.push_back(webUserId);
  Send(ServerConfig::kWebUserIdReportPath, {{ProtocolKeys::kWebUserId, webUserId}, {ProtocolKeys::kUserId, GetUserId()}},
       kSideRequestKind, [](AccountSession& s, uint64_t, const GenericServerRequest&) {
         if (s.GetCurrentState() == kPlatformSignIn) s.pendingState_ = kIdle;
       });
}

void AccountSession::ChangeAvatar(const std::optional<std::string>& avatar) {
  if (!avatar) return;
  avatarId_ = *avatar;
  Send(ServerConfig::kAvatarChangePath, {{ProtocolKeys::kUserId, GetUserId()}, {ProtocolKeys::kAvatar, *avatar}},
       kRequestKind, [](AccountSession& s, uint64_t, const GenericServerRequest& r) {
         const std::optional<JsonData> reply = ReadObject(r);
         const JsonObject* data = reply ? ObjectMember(*reply, ProtocolKeys::kResult) : nullptr;
         if (data == nullptr) return;
         if (const JsonData* value = data->find(ProtocolKeys::kAvatar)) {
           if (const std::string* text = value->If<std::string>()) s.avatarId_ = *text;
         }
         if (HudLink* hud = HudLink::Open()) hud->RefreshPlayerPicture();
       });
}

void AccountSession::ChangeNickname(const std::string& nickname, ResultCallback callback) {
  nicknameCallback_ = std::move(callback);
  if (nickname.empty()) return;
  pendingNickname_ = nickname;
  Send(ServerConfig::kNicknameChangePath, {{ProtocolKeys::kUserId, GetUserId()}, {ProtocolKeys::kNewNickname, nickname}},
       kRequestKind, [](AccountSession& s, uint64_t, const GenericServerRequest& r) {
         const std::optional<JsonData> reply = ReadObject(r);
         const std::string result = reply ? ResultText(*reply) : std::string(FailureText);
         if (reply && IsAccepted(result)) s.SetNickname(s.pendingNickname_);
         if (s.nicknameCallback_) s.nicknameCallback_(result);
       });
}

// ---- status queries ----

bool AccountSession::HasPlatformUser() const { return !platformUserId_.empty() && platformUserId_ != kPlaceholder; }

namespace {

bool IsBlank(const std::string& text) { return text.empty() || text == AccountSession::kPlaceholder; }
bool IsBlank(const std::optional<std::string>& text) { return !text || IsBlank(*text); }

}  // namespace

int32_t AccountSession::GetPlatformLinkState() const {
  if (!HasPlatformUser()) return 0;
  return linkedPlatformId_ && *linkedPlatformId_ == platformUserId_ ? 2 : 1;
}

int32_t AccountSession::GetLinkStatus() const {
  if ((linkedPlatformId_ && *linkedPlatformId_ == platformUserId_) || platformUserId_ == kPlaceholder) return 1;
  return boundUserId_.empty() ? 0 : 2;
}

int32_t AccountSession::GetConflictStatus() const {
  if (!HasPlatformUser()) return 3;
  if (!IsBlank(boundUserId_) && boundUserId_ != GetUserId()) {
    if (!IsBlank(linkedPlatformId_)) return 0;
    return linkFlag_ == AcceptedTextB ? 1 : 0;
  }
  if (!IsBlank(boundUserId_)) return 3;
  return IsBlank(linkedPlatformId_) ? 3 : 2;
}

// ---- the account check and the HUD aid ----

void AccountSession::StartRelogin(std::function<void()> onDone) {
  ++reloginStarts;
  AccountCheckSequence::Start([onDone = std::move(onDone)](const std::string&) {
    if (onDone) onDone();
  });
}

void AccountSession::StepRelogin() { AccountCheckSequence::Update(); }

void AccountSession::StartAccountLink() {
  ++accountLinkStarts;
  BeginLinkPlatform(nullptr);
}

bool AccountSession::ApplyTypedIdentity(const std::string& identity) {
  if (!BuildConfig::DevelopmentAids) {
    DebugLog::Warning("AccountSession: a typed identity is a development aid; refused");
    return false;
  }
  SetDeviceIdentity(identity);
  SetStoredIdentity(identity);
  ServerCallParams::RestartFromBoot();
  return true;
}

// ---- accessors with side effects ----

const std::string& AccountSession::GetDeviceIdentity() {
  if (deviceIdentity_.empty()) SetDeviceIdentity(DeviceUtil::GetDeviceId());
  return deviceIdentity_;
}

void AccountSession::SetRequestSigningSuffix(std::string suffix) {
  DebugLog::AddSecret(suffix);
  requestSigningSuffix_ = std::move(suffix);
}

void AccountSession::SetDeviceIdentity(std::string identity) {
  DebugLog::AddSecret(identity);
  deviceIdentity_ = std::move(identity);
}

void AccountSession::SetStoredIdentity(std::string identity) {
  DebugLog::AddSecret(identity);
  storedIdentity_ = std::move(identity);
}

void AccountSession::SetNickname(std::string nickname) {
  nickname_ = std::move(nickname);
  AnalyticsBridge::SetUserAttributeText(kNicknameAttribute, nickname_);
}

void AccountSession::SetSessionToken(std::string token) { SessionCredentials::SetSessionToken(std::move(token)); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::AccountSession, &AccountSession::ResetToStart);
}  // namespace

}  // namespace game
