/*
 * Sends three signed parameter requests through one helper and turns two of the replies into
 * session state, notices or the end of the session. The keepalive carries state from one send to
 * the next: the session value it announces waits in PendingSessionValue, becomes
 * ConfirmedSessionValue once a readable reply comes, and so decides what the next keepalive says.
 * Reply callbacks look the object up through Instance() when they run and hold no pointer to it.
 */
#include "game/net/ServerCallParams.h"

#include <charconv>
#include <memory>
#include <utility>

#include "engine/io/IosDevice.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/json/JsonCodec.h"
#include "game/net/GenericServerRequest.h"
#include "game/net/NetworkManager.h"
#include "game/net/TransportEvents.h"
#include "game/core/ServerConfig.h"
#include "game/core/SessionCredentials.h"
#include "game/core/BuildConfig.h"

namespace game {
namespace {

std::unique_ptr<ServerCallParams>& Slot() { return ClientSession::Held<ServerCallParams>(); }

std::string Key(std::string_view key) { return std::string(key); }

// The result text of {"data":{"result":...}}; none unless the reply has that shape.
std::optional<std::string> ReplyResult(const GenericServerRequest& request) {
  JsonData reply;
  try {
    reply = JsonCodec::Deserialize(request.GetReplyText(), ServerConfig::ReplyReadOptions());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const JsonObject* root = reply.If<JsonObject>();
  const JsonData* data = root ? root->find(ProtocolKeys::kData) : nullptr;
  const JsonObject* object = data ? data->If<JsonObject>() : nullptr;
  if (object == nullptr) return std::nullopt;
  const JsonData* result = object->find(ProtocolKeys::kResult);
  // A data object without a result gives an empty text, not none: the keepalive then still
  // confirms its session value and reads the status as 0.
  if (result == nullptr) return std::string();
  if (const std::string* text = result->If<std::string>()) return *text;
  // A result of another kind becomes its JSON text, so 1 and "1" look the same to the callers.
  return JsonCodec::Serialize(*result);
}

std::shared_ptr<GenericServerRequest> Send(std::string_view path, GenericParameters parameters,
                                           GenericReplyCallback callback) {
  return NetworkManager::Instance().SendGeneric(ServerConfig::GetSessionUrls(), path, std::move(parameters),
                                                ServerCallParams::SigningSuffix, std::move(callback),
                                                ServerCallParams::kRequestKind);
}

void SessionLost(int32_t titleId, int32_t textId) {
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  // A tap notice: its button restarts from the boot scene.
  TransportEvents::ShowBox(TransportEvent::BoxStyle::Notice, texts.GetText(titleId), texts.GetText(textId));
  NetworkManager::Instance().Disable();
}

}  // namespace

ServerCallParams& ServerCallParams::Instance() {
  if (!Slot()) Slot().reset(new ServerCallParams());
  return *Slot();
}

void ServerCallParams::ResetToStart() {
  // Destroys the object, so references from an earlier Instance() end here and the next call
  // builds a new one. The suffix is static, outside the object, and has to be cleared separately.
  Slot().reset();
  SigningSuffix.clear();
}

void ServerCallParams::Reset() {
  // An empty optional differs from any string, so the next keepalive announces its session as
  // changed.
  ConfirmedSessionValue.reset();
  StatusFlags = 0;
  KeepaliveCount = 0;
  PendingSessionValue.reset();
}

void ServerCallParams::SendKeepalive() {
  const std::string& session = SessionCredentials::SessionToken();
  GenericParameters p;
  p[Key(ProtocolKeys::kUserId)] = SessionCredentials::UserId();
  p[Key(ProtocolKeys::kClientCode)] = BuildConfig::ClientCode;
  p[Key(ProtocolKeys::kSession)] = session;
  PendingSessionValue.reset();
  bool full = false;
  // Holds until a reply confirms this very value, so each keepalive before that repeats the
  // announcement.
  if (session != ConfirmedSessionValue) {
    PendingSessionValue = session;
    p[Key(ProtocolKeys::kSessionChanged)] = "1";
    // Starts at the threshold: outside scene 2 the count stays 3, the next keepalive with a
    // confirmed session makes it 4, still full, and scene state "2" goes out with the first
    // keepalive sent in scene 2.
    KeepaliveCount = 3;
    full = true;
  } else {
    p[Key(ProtocolKeys::kSessionChanged)] = "0";
    ++KeepaliveCount;
    // From 0 the count goes 1, 2, 3, so within scene 2 every third keepalive is full.
    full = KeepaliveCount >= 3;
  }
  if (full && TransportEvents::GetCurrentScene() == 2) {
    p[Key(ProtocolKeys::kSceneState)] = "2";
    KeepaliveCount = 0;
  } else {
    p[Key(ProtocolKeys::kSceneState)] = "1";
  }
  p[Key(ProtocolKeys::kConstant)] = "1";
  p[Key(ProtocolKeys::kClientNumber)] = std::to_string(kClientNumber);
  auto request = Send(ServerConfig::kKeepalivePath, std::move(p),
                      [](GenericServerRequest& r) { ServerCallParams::Instance().OnKeepaliveReply(r); });
  if (request) request->SetCompleteOnFailure(true);
  ++KeepalivesSent;
}

void ServerCallParams::OnKeepaliveReply(GenericServerRequest& request) {
  const std::optional<std::string> text = ReplyResult(request);
  if (!text) return;
  // A reply with a data object confirms the session value, even when its status bits end the
  // session below.
  if (PendingSessionValue) ConfirmedSessionValue = PendingSessionValue;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text must be a number: "5x" parses as 5 but stops early, and an overflow reports an
  // error; both count as 0.
  if (error != std::errc() || end != text->data() + text->size()) value = 0;
  // Negative values have to leave here, since they would pass the bit tests below: -1 has every
  // bit set.
  if (value < 1) return;
  if (value & 2) {
    SessionLost(1237, 1218);
    return;
  }
  if (value & 4) {
    SessionLost(1237, 1219);
    return;
  }
  if (value == 1) return;
  // Bits add up over replies until Reset(). Replies with bit 2 or 4 have returned already, and
  // bits above 64 are stored without a notice.
  StatusFlags |= value;
  int32_t notice = 0;
  // One notice per reply, chosen by the lowest of these bits: 80 (64 + 16) shows 3916 and marks
  // the friends lists stale.
  if (value & 8) {
    notice = 3915;
  } else if (value & 16) {
    friendListsStale_ = true;
    notice = 3916;
  } else if (value & 32) {
    friendListsStale_ = true;
    notice = 3917;
  } else if (value & 64) {
    notice = 3918;
  }
  if (notice != 0) TransportEvents::ShowNotice(LocalizedStringTable::Instance().GetText(notice));
}

bool ServerCallParams::TakeFriendListsStale() { return std::exchange(friendListsStale_, false); }

void ServerCallParams::SendUserReport() {
  if (!NetworkManager::Instance().IsEnabled()) return;  // the queue is active
  GenericParameters p;
  p[Key(ProtocolKeys::kUserList)] = JsonCodec::Serialize(JsonData(JsonList{JsonData(SessionCredentials::UserId())}));
  p[Key(ProtocolKeys::kClientCode)] = BuildConfig::ClientCode;
  Send(ServerConfig::kUserReportPath, std::move(p),
       [](GenericServerRequest& r) { ServerCallParams::Instance().OnUserReportReply(r); });
}

void ServerCallParams::OnUserReportReply(GenericServerRequest& request) {
  const std::optional<std::string> text = ReplyResult(request);
  if (text && *text == "1") SessionLost(3910, 3911);
}

const std::string& ServerCallParams::GetAdvertisingId() {
  // The optional tells "not asked yet" from "asked, with an empty answer", so a later change of
  // the tracking setting is not picked up while a value is held.
  if (!AdvertisingId) {
    AdvertisingId = engine::IosDevice::advertisingTrackingEnabled() ? engine::IosDevice::advertisingIdentifier()
                                                                    : std::string();
  }
  return *AdvertisingId;
}

void ServerCallParams::SendDeviceReport() {
  GenericParameters p;
  p[Key(ProtocolKeys::kClientCode)] = BuildConfig::ClientCode;
  p[Key(ProtocolKeys::kDeviceId)] = DeviceUtil::GetDeviceId();
  p[Key(ProtocolKeys::kDeviceName)] = DeviceUtil::GetGenerationName(DeviceUtil::GetDeviceGeneration());
  p[Key(ProtocolKeys::kAdvertisingId)] = GetAdvertisingId();
  auto request = Send(ServerConfig::kDeviceReportPath, std::move(p), nullptr);
  if (request) request->SetCompleteOnFailure(true);
}

void ServerCallParams::RestartFromBoot() { TransportEvents::RestartFromBoot(); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ServerCallParams, &ServerCallParams::ResetToStart);
}  // namespace

}  // namespace game
