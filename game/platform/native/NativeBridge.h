#pragma once
// The game's own native side of the bridge to the scripts, over the engine's
// platform stand-ins.
//
// Requests: NativeBridgeHandleRequest takes a JSON request and reads its
// "CMD": for "generateIdentityVerificationSignature" it signs the local
// player in, asks for the identity-verification signature and replies
// {"response":"OK. Awaiting Game Center response."}; any other request gets
// {"error":"Invalid CMD"}. Each exported entry returns a newly allocated
// (malloc) UTF-8 copy that the caller frees with free(); a null request is
// read as the empty text.
//
// Events go to the scene object "NativeBridge", method
// "ReceiveMessageFromNative", as JSON {"event": name, "content": ...}:
//   identityVerificationSignature       {publicKeyUrl, signature, salt, timestamp}
//   identityVerificationSignatureError  the error text
//   linkAccountReceived                 {code, state}, or {} without a code
// The link event comes from the application's open-URL notification for an
// address of the application's own scheme and the redirect path. Only the
// bridge created by the first request listens for it.
//
// The log gets event names only: signatures, salts, redirect codes and states
// are secrets.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Application.h"
#include "game/json/JsonData.h"

extern "C" {
char* NativeBridgeHandleRequest(const char* request);
// The application's bundle identifier; null when it has none.
char* NativeBridgeBundleIdentifier();
// Registers for user notifications of the type mask (the platform's
// notification type bits), then for remote notifications.
void RegisterUserNotifications(int types);
}

namespace game::native {
inline constexpr const char* kBridgeObject = "NativeBridge";
inline constexpr const char* kReceiveMethod = "ReceiveMessageFromNative";
inline constexpr const char* kSignatureCommand = "generateIdentityVerificationSignature";
inline constexpr const char* kSignatureEvent = "identityVerificationSignature";
inline constexpr const char* kSignatureErrorEvent = "identityVerificationSignatureError";
inline constexpr const char* kLinkAccountEvent = "linkAccountReceived";
}  // namespace game::native

namespace game {

class NativeBridge {
 public:
  // The application's registered URL scheme and the redirect path the
  // account service sends the player back to.
  static constexpr std::string_view kUrlScheme = "vesker";
  static constexpr std::string_view kRedirectPath = "://oauth2-redirect/";

  static constexpr std::string_view kAwaitingReply = R"({"response":"OK. Awaiting Game Center response."})";
  static constexpr std::string_view kInvalidReply = R"({"error":"Invalid CMD"})";
  static constexpr std::string_view kSignatureFallback = R"({"error":"Could not json encode signature info."})";
  static constexpr std::string_view kErrorFallback =
      R"({"error":"Could not json encode identityVerificationSignatureError."})";

  // Created on first use; from then on it receives open-URL notifications.
  static NativeBridge& sharedInstance();
  // Whether the bridge exists yet.
  static bool exists();
  ~NativeBridge();  // leaves the open-URL listener list
  NativeBridge(const NativeBridge&) = delete;
  NativeBridge& operator=(const NativeBridge&) = delete;

  std::string HandleRequest(std::string_view request);
  std::string generateIdentityVerificationSignature();
  void authenticate();
  void doGenerateIdentityVerificationSignature();
  void sendIdentityVerificationSignature();
  void sendIdentityVerificationSignatureError(const std::string& error);
  // Reads code and state from the redirect's query and sends the link event.
  void sendReceivedOpenURLFromLinkAccount(std::string_view url);
  void onOpenURL(const engine::Application::OpenURLUserInfo& userInfo);
  // Hands a message to the scripts' bridge object (no receiver: dropped).
  static void SendMessageToUnity(const std::string& message);

  // The last signature sent (kept until the next one).
  const JsonObject& sigInfo() const { return sigInfo_; }

  // The content of the link event for a redirect address: "code" and "state"
  // taken from the query's exact keys, percent-decoded ('+' is a space, as in
  // any form-encoded query); both "error" when there is a code but no state;
  // empty without a code.
  static JsonObject ParseRedirect(std::string_view url);

  // Destroys the bridge, as at process start.
  static void ResetToStart();

 private:
  NativeBridge();  // joins the open-URL listener list
  void SendEvent(const char* name, JsonData content, std::string_view fallback);

  int32_t openURLListener_ = 0;
  JsonObject sigInfo_;
};

}  // namespace game
