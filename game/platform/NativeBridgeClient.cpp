/*
 * Passes JSON texts to the native side and sorts the events that come back. Requests return their
 * reply directly, while events arrive through the message registered in Awake and go to
 * ReceiveMessageFromNative. That method decodes the text, reads the event name and calls the
 * matching listener; a signature proof also goes to the account session. Malformed input leaves
 * through Reject as an exception, so callers of the receiving method must expect a throw.
 */
#include "game/platform/NativeBridgeClient.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "game/json/JsonCodec.h"
#include "game/platform/AccountSession.h"
#include "game/platform/native/NativeBridge.h"

namespace game {
namespace {

bool IsEditor() {
  const auto p = engine::Application::platform();
  return p == engine::RuntimePlatform::OSXEditor || p == engine::RuntimePlatform::WindowsEditor;
}

// Takes a native copy over and frees it.
NativeBridgeClient::Text Adopt(char* native) {
  if (native == nullptr) return std::nullopt;
  // The text is copied before the native buffer is freed, so the caller never holds native memory.
  // A null pointer becomes an empty optional, which keeps it distinct from an empty text.
  std::string text(native);
  std::free(native);
  return text;
}

// Being noreturn lets the helpers below use a value right after a failed check, or end without a
// return statement.
[[noreturn]] void Reject(const std::string& why) { throw std::runtime_error("native bridge message rejected: " + why); }

const JsonData& Member(const JsonObject& object, std::string_view key) {
  const JsonData* value = object.find(key);
  if (value == nullptr) Reject("no \"" + std::string(key) + "\"");
  return *value;
}

// A text or null; anything else rejects the message.
NativeBridgeClient::Text TextOrNull(const JsonData& value, std::string_view key) {
  if (value.IsNull()) return std::nullopt;
  if (const auto* text = value.If<std::string>()) return *text;
  Reject("\"" + std::string(key) + "\" is not a text");
}

// Optional surrounding white space and a sign, then decimal digits only.
int64_t ParseTimestamp(const NativeBridgeClient::Text& text) {
  // The text is trimmed, its sign is taken off and the rest is checked digit by digit before
  // conversion. " +15 " becomes 15 and "-7" stays -7, while "1.5", "1 5" and a lone "-" are
  // rejected.
  if (!text) Reject("no timestamp");
  std::string_view s(*text);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) Reject("timestamp is not a number");
  for (char c : s) {
    if (c < '0' || c > '9') Reject("timestamp is not a number");
  }
  // std::from_chars accepts a leading minus but no plus, so only the minus is put back. It must be
  // there before conversion, because the lowest 64-bit value has no positive counterpart.
  const std::string digits = (negative ? "-" : "") + std::string(s);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Digits alone do not ensure that the value fits: 9223372036854775808 is one above the largest
  // int64_t and ends here.
  if (error != std::errc() || end != digits.data() + digits.size()) Reject("timestamp out of range");
  return value;
}

}  // namespace

NativeBridgeClient::Text NativeBridgeClient::HandleRequest(const Text& request) {
  // An empty optional is passed on as a null pointer, not as an empty text.
  return Adopt(NativeBridgeHandleRequest(request ? request->c_str() : nullptr));
}

NativeBridgeClient::Text NativeBridgeClient::Request(const Text& request) {
  if (IsEditor()) return std::string(kEditorReply);
  return HandleRequest(request);
}

NativeBridgeClient::Text NativeBridgeClient::GetBundleIdentifier() {
  if (IsEditor()) return std::string(kEditorBundleIdentifier);
  return Adopt(NativeBridgeBundleIdentifier());
}

NativeBridgeClient::Text NativeBridgeClient::RequestIdentitySignature() {
  const auto p = engine::Application::platform();
  // Both checks only warn, and the request is still made. The return value is just the immediate
  // reply; the signature itself comes later as an event.
  if (p != engine::RuntimePlatform::IPhonePlayer && p != engine::RuntimePlatform::OSXPlayer) {
    engine::Debug::LogWarning("identity signature asked for on a platform without Game Center");
  }
  if (!SignatureListener) engine::Debug::LogWarning("identity signature asked for with no signature listener");
  return Request(std::string(kSignatureRequest));
}

void NativeBridgeClient::Awake() {
  RegisterMessage(native::kReceiveMethod, [this](const engine::MessageArg& arg) {
    const auto* text = std::any_cast<std::string>(&arg);
    ReceiveMessageFromNative(text ? *text : std::string());
  });
}

void NativeBridgeClient::ReceiveMessageFromNative(const std::string& message) {
  JsonData decoded;
  try {
    decoded = JsonCodec::Deserialize(message);
  } catch (const std::exception& e) {
    // Decoder errors are turned into the same exception type as the other rejections, with the
    // decoder's reason kept.
    Reject(e.what());
  }
  const JsonObject* root = decoded.If<JsonObject>();
  if (root == nullptr) Reject("not an object");
  // A missing name or one of another type is rejected, but null is let through; it equals neither
  // known event and ends at MessageListener.
  const Text event = TextOrNull(Member(*root, "event"), "event");

  if (event == native::kSignatureEvent) {
    // All four fields are read and checked before anyone is called, so a bad message reaches
    // neither the session nor the listener. A null text is accepted for the first three, but a
    // null timestamp is rejected.
    const JsonObject* content = Member(*root, "content").If<JsonObject>();
    if (content == nullptr) Reject("no content");
    const Text url = TextOrNull(Member(*content, "publicKeyUrl"), "publicKeyUrl");
    const Text signature = TextOrNull(Member(*content, "signature"), "signature");
    const Text salt = TextOrNull(Member(*content, "salt"), "salt");
    const int64_t timestamp = ParseTimestamp(TextOrNull(Member(*content, "timestamp"), "timestamp"));
    // The account session sends the latest proof with its link, lookup and switch.
    AccountSession::Instance().OnIdentityProof(url, signature, salt, timestamp);
    // The listener is optional; the account session has received the proof by now in either case.
    if (SignatureListener) SignatureListener(url, signature, salt, timestamp);
    return;
  }
  if (event == native::kLinkAccountEvent) {
    const JsonObject* content = Member(*root, "content").If<JsonObject>();
    // Without a listener the content's fields are not checked, though a message with no "content"
    // member has already been rejected above.
    if (!LinkAccountListener) return;
    if (content == nullptr) Reject("no content");
    const JsonData& code = Member(*content, "code");
    const JsonData& state = Member(*content, "state");
    // Both members must be present, but a value that is not a text is passed on as none instead of
    // rejecting the message.
    LinkAccountListener(code.IsString() ? Text(code.Get<std::string>()) : std::nullopt,
                        state.IsString() ? Text(state.Get<std::string>()) : std::nullopt);
    return;
  }
  // Other events go on as the original text, so the listener decodes them itself.
  if (MessageListener) MessageListener(message);
}

}  // namespace game
