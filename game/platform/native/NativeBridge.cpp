#include "game/platform/native/NativeBridge.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "engine/net/FormDecode.h"
#include "engine/object/GameObject.h"
#include "engine/platform/NotificationServices.h"
#include "engine/platform/SocialPlatform.h"
#include "engine/text/Ascii.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/json/JsonCodec.h"
#include "game/platform/native/NSDataAdditions.h"

namespace {

char* Copy(std::string_view text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out == nullptr) return nullptr;
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  return out;
}

}  // namespace

namespace game {
namespace {

std::unique_ptr<NativeBridge>& Slot() {
  static std::unique_ptr<NativeBridge> bridge;
  return bridge;
}

// The first value of an exact key in a query ("a=1&b=2"); none when absent.
std::optional<std::string> QueryValue(std::string_view query, std::string_view key) {
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const size_t eq = pair.find('=');
    if (engine::FormDecode(pair.substr(0, eq)) == key) {
      return eq == std::string_view::npos ? std::string() : engine::FormDecode(pair.substr(eq + 1));
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

bool IsOwnRedirect(std::string_view url) {
  const size_t schemeEnd = NativeBridge::kUrlScheme.size();
  if (url.size() < schemeEnd + NativeBridge::kRedirectPath.size()) return false;
  // Schemes compare without case; the rest as it stands.
  return engine::OrdinalIgnoreCaseEquals(url.substr(0, schemeEnd), NativeBridge::kUrlScheme) &&
         url.substr(schemeEnd, NativeBridge::kRedirectPath.size()) == NativeBridge::kRedirectPath;
}

}  // namespace

NativeBridge& NativeBridge::sharedInstance() {
  auto& bridge = Slot();
  if (!bridge) bridge.reset(new NativeBridge());
  return *bridge;
}

bool NativeBridge::exists() { return Slot() != nullptr; }

NativeBridge::NativeBridge() {
  openURLListener_ = engine::Application::AddOpenURLListener(
      [this](const engine::Application::OpenURLUserInfo& userInfo) { onOpenURL(userInfo); });
}

NativeBridge::~NativeBridge() { engine::Application::RemoveOpenURLListener(openURLListener_); }

void NativeBridge::ResetToStart() { Slot().reset(); }

std::string NativeBridge::HandleRequest(std::string_view request) {
  std::string command;
  try {
    const JsonData parsed = JsonCodec::Deserialize(request);
    if (const auto* object = parsed.If<JsonObject>()) {
      if (const JsonData* cmd = object->find("CMD")) {
        if (const auto* text = cmd->If<std::string>()) command = *text;
      }
    }
  } catch (const std::exception&) {
    command.clear();
  }
  if (command == native::kSignatureCommand) return generateIdentityVerificationSignature();
  return std::string(kInvalidReply);
}

std::string NativeBridge::generateIdentityVerificationSignature() {
  authenticate();
  return std::string(kAwaitingReply);
}

void NativeBridge::authenticate() {
  if (engine::SocialPlatform::authenticated()) {
    doGenerateIdentityVerificationSignature();
    return;
  }
  engine::SocialPlatform::Authenticate([](bool success, const std::string& error) {
    if (!NativeBridge::exists()) return;
    NativeBridge& bridge = NativeBridge::sharedInstance();
    if (success && engine::SocialPlatform::authenticated()) {
      bridge.doGenerateIdentityVerificationSignature();
      return;
    }
    DebugLog::Log("NativeBridge: game center disabled");
    // The scripts hear of it too, so a waiting sign-in can give up.
    bridge.sendIdentityVerificationSignatureError(error);
  });
}

void NativeBridge::doGenerateIdentityVerificationSignature() {
  engine::SocialPlatform::GenerateIdentityVerificationSignature(
      [](const engine::IdentitySignature& signature, const std::string& error) {
        if (!NativeBridge::exists()) return;
        NativeBridge& bridge = NativeBridge::sharedInstance();
        if (!error.empty()) {
          DebugLog::Log("NativeBridge: the identity signature failed");
          bridge.sendIdentityVerificationSignatureError(error);
          return;
        }
        JsonObject info;
        info.insert_or_assign("publicKeyUrl", JsonData(signature.publicKeyUrl));
        info.insert_or_assign("signature", JsonData(NSDataAdditions::base64Encoding(signature.signature)));
        info.insert_or_assign("salt", JsonData(NSDataAdditions::base64Encoding(signature.salt)));
        info.insert_or_assign("timestamp", JsonData(std::to_string(signature.timestamp)));
        bridge.sigInfo_ = std::move(info);
        bridge.sendIdentityVerificationSignature();
      });
}

void NativeBridge::sendIdentityVerificationSignature() {
  SendEvent(native::kSignatureEvent, JsonData(sigInfo_), kSignatureFallback);
}

void NativeBridge::sendIdentityVerificationSignatureError(const std::string& error) {
  SendEvent(native::kSignatureErrorEvent, JsonData(error), kErrorFallback);
}

JsonObject NativeBridge::ParseRedirect(std::string_view url) {
  JsonObject content;
  const size_t question = url.find('?');
  if (question == std::string_view::npos) return content;
  std::string_view query = url.substr(question + 1);
  query = query.substr(0, query.find('#'));
  const std::optional<std::string> code = QueryValue(query, "code");
  if (!code) return content;
  const std::optional<std::string> state = QueryValue(query, "state");
  if (state) {
    content.insert_or_assign("code", JsonData(*code));
    content.insert_or_assign("state", JsonData(*state));
  } else {
    content.insert_or_assign("code", JsonData("error"));
    content.insert_or_assign("state", JsonData("error"));
  }
  return content;
}

void NativeBridge::sendReceivedOpenURLFromLinkAccount(std::string_view url) {
  SendEvent(native::kLinkAccountEvent, JsonData(ParseRedirect(url)), kSignatureFallback);
}

void NativeBridge::onOpenURL(const engine::Application::OpenURLUserInfo& userInfo) {
  const std::string* url = userInfo.find(std::string(engine::Application::kOpenURLKey));
  if (url == nullptr) return;
  // Only the redirect to the application's own scheme and path, at the start
  // of the address: another address that merely mentions it is not ours.
  if (!IsOwnRedirect(*url)) return;
  sendReceivedOpenURLFromLinkAccount(*url);
}

void NativeBridge::SendEvent(const char* name, JsonData content, std::string_view fallback) {
  JsonObject event;
  event.insert_or_assign("event", JsonData(name));
  event.insert_or_assign("content", std::move(content));
  std::string text;
  try {
    text = JsonCodec::Serialize(JsonData(std::move(event)));
  } catch (const std::exception&) {
    DebugLog::Log(std::string("NativeBridge: could not encode ") + name);
    text = std::string(fallback);
  }
  DebugLog::Log(std::string("NativeBridge: event ") + name);
  SendMessageToUnity(text);
}

void NativeBridge::SendMessageToUnity(const std::string& message) {
  if (engine::GameObject* bridge = engine::GameObject::Find(native::kBridgeObject)) {
    bridge->SendMessage(native::kReceiveMethod, std::any(message), engine::SendMessageOptions::DontRequireReceiver);
  }
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::NativeBridge, &NativeBridge::ResetToStart);
}  // namespace

}  // namespace game

extern "C" char* NativeBridgeHandleRequest(const char* request) {
  return Copy(game::NativeBridge::sharedInstance().HandleRequest(request ? request : ""));
}

extern "C" char* NativeBridgeBundleIdentifier() {
  const std::string& identifier = engine::Application::identifier();
  if (identifier.empty()) return nullptr;
  return Copy(identifier);
}

extern "C" void RegisterUserNotifications(int types) {
  // The engine's registration asks the user for the types and then registers
  // with the push service, the two steps in one.
  engine::NotificationServices::RegisterForNotifications(static_cast<engine::NotificationType>(types));
}
