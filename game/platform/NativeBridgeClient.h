#pragma once
// The script side of the game's native bridge: a component on the persistent
// scene object "NativeBridge". It sends requests to the game's native code as
// JSON texts (the reply comes back at once; on the editor platforms fixed
// texts stand in) and receives the native side's JSON events through the
// send-message entry ReceiveMessageFromNative, handing them to one of three
// listeners:
//   "identityVerificationSignature" → SignatureListener (public-key URL,
//       Base64 signature, Base64 salt, timestamp);
//   "linkAccountReceived" → LinkAccountListener (code, state);
//   anything else (the signature error among them) → MessageListener with the
//       raw text.
// A message that is not an object with a text "event", or a signature event
// whose content is incomplete or whose timestamp is not a decimal 64-bit
// number, is rejected with an error before any listener runs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/MonoBehaviour.h"

namespace game {

class NativeBridgeClient : public engine::MonoBehaviour {
 public:
  using Text = std::optional<std::string>;  // none: the native side's null
  static constexpr std::string_view kEditorReply = R"({"response":"editor"})";
  static constexpr std::string_view kEditorBundleIdentifier = "com.example.editor";
  static constexpr std::string_view kSignatureRequest = R"({"CMD":"generateIdentityVerificationSignature"})";

  static Text HandleRequest(const Text& request);
  static Text Request(const Text& request);
  static Text GetBundleIdentifier();

  Text RequestIdentitySignature();
  // The send-message entry point; throws std::runtime_error on a rejected message.
  void ReceiveMessageFromNative(const std::string& message);

  void Awake() override;

  std::function<void(const std::string& raw)> MessageListener;
  std::function<void(const Text& publicKeyUrl, const Text& signature, const Text& salt, int64_t timestamp)>
      SignatureListener;
  std::function<void(const Text& code, const Text& state)> LinkAccountListener;
};

}  // namespace game
