#include "game/platform/native/NativeBridge.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/crypto/Base64.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/platform/SocialPlatform.h"
#include "game/json/JsonCodec.h"

namespace {

char* Copy(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out == nullptr) return nullptr;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

// Delivers an event to the bridge object on the game thread (the platform's
// answers already arrive there).
void Deliver(const game::JsonObject& event, const char* fallback) {
  std::string text;
  try {
    text = game::JsonCodec::Serialize(game::JsonData(event));
  } catch (const std::exception&) {
    text = fallback;
  }
  if (engine::GameObject* bridge = engine::GameObject::Find(game::native::kBridgeObject)) {
    bridge->SendMessage(game::native::kReceiveMethod, std::any(text), engine::SendMessageOptions::DontRequireReceiver);
  }
}

void DeliverSignatureError(const std::string& error) {
  game::JsonObject event;
  event.insert_or_assign("event", game::JsonData(game::native::kSignatureErrorEvent));
  event.insert_or_assign("content", game::JsonData(error));
  Deliver(event, R"({"error":"Could not json encode identityVerificationSignatureError."})");
}

void DeliverSignature(const engine::IdentitySignature& s) {
  game::JsonObject content;
  content.insert_or_assign("publicKeyUrl", game::JsonData(s.publicKeyUrl));
  content.insert_or_assign("signature", game::JsonData(engine::Base64Encode(std::string_view(
                                            reinterpret_cast<const char*>(s.signature.data()), s.signature.size()))));
  content.insert_or_assign("salt", game::JsonData(engine::Base64Encode(
                                       std::string_view(reinterpret_cast<const char*>(s.salt.data()), s.salt.size()))));
  content.insert_or_assign("timestamp", game::JsonData(std::to_string(s.timestamp)));
  game::JsonObject event;
  event.insert_or_assign("event", game::JsonData(game::native::kSignatureEvent));
  event.insert_or_assign("content", game::JsonData(std::move(content)));
  Deliver(event, R"({"error":"Could not json encode signature info."})");
}

void StartSignature() {
  engine::SocialPlatform::Authenticate([](bool success, const std::string& error) {
    if (!success) {
      DeliverSignatureError(error);
      return;
    }
    engine::SocialPlatform::GenerateIdentityVerificationSignature(
        [](const engine::IdentitySignature& signature, const std::string& error) {
          if (!error.empty()) {
            DeliverSignatureError(error);
          } else {
            DeliverSignature(signature);
          }
        });
  });
}

}  // namespace

extern "C" char* NativeBridgeHandleRequest(const char* request) {
  std::string command;
  try {
    const game::JsonData parsed = game::JsonCodec::Deserialize(request ? request : "");
    if (const auto* object = parsed.If<game::JsonObject>()) {
      if (const game::JsonData* cmd = object->find("CMD")) {
        if (const auto* text = cmd->If<std::string>()) command = *text;
      }
    }
  } catch (const std::exception&) {
    command.clear();
  }
  if (command == game::native::kSignatureCommand) {
    StartSignature();
    return Copy(R"({"response":"OK. Awaiting Game Center response."})");
  }
  return Copy(R"({"error":"Invalid CMD"})");
}

extern "C" char* NativeBridgeBundleIdentifier() { return Copy(engine::Application::identifier()); }
