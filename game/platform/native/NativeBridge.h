#pragma once
// The game's own native entries, called by the native bridge client with
// UTF-8 texts. Each returns a newly allocated (malloc) UTF-8 copy that the
// caller frees with free(); a null request is read as the empty text.
//
// NativeBridgeHandleRequest takes a JSON request and reads its "CMD": for
// "generateIdentityVerificationSignature" it signs the local player in and
// asks for the identity-verification signature (the answer comes later, as
// an event sent to the scene object "NativeBridge", method
// "ReceiveMessageFromNative") and replies
// {"response":"OK. Awaiting Game Center response."}; any other request
// gets {"error":"Invalid CMD"}.

extern "C" {
char* NativeBridgeHandleRequest(const char* request);
char* NativeBridgeBundleIdentifier();
}

namespace game::native {
inline constexpr const char* kBridgeObject = "NativeBridge";
inline constexpr const char* kReceiveMethod = "ReceiveMessageFromNative";
inline constexpr const char* kSignatureCommand = "generateIdentityVerificationSignature";
inline constexpr const char* kSignatureEvent = "identityVerificationSignature";
inline constexpr const char* kSignatureErrorEvent = "identityVerificationSignatureError";
inline constexpr const char* kLinkAccountEvent = "linkAccountReceived";
}  // namespace game::native
