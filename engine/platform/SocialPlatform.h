#pragma once
// The device's game social platform: its local player (signed in or not,
// display name, player id, underage flag), the sign-in, the player's identity
// proof (a signature a server can check against the platform's public key)
// and achievement progress reports.
//
// Every answer arrives in the next frame (PlatformQueue), never inside the
// call. Headless no player is signed in: a sign-in fails unless a test (or
// the client's demo set-up) scripts it, or a player is already signed in.
// Signatures and salts are never logged.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct PlatformPlayer {
  std::string userName;
  std::string id;
  bool underage = false;
};

struct IdentitySignature {
  std::string publicKeyUrl;
  std::vector<uint8_t> signature;
  std::vector<uint8_t> salt;
  uint64_t timestamp = 0;  // Unix ms, as the platform reports it
};

struct AchievementReport {
  std::string achievementId;
  double percent = 0.0;
  bool succeeded = false;
};

class SocialPlatform {
 public:
  using AuthenticateCallback = std::function<void(bool success, const std::string& error)>;
  // On failure the signature is empty and the error text set.
  using SignatureCallback = std::function<void(const IdentitySignature& signature, const std::string& error)>;
  using ReportCallback = std::function<void(bool success)>;

  // ---- the local player ----
  // Whether the device has a social platform at all; without one there is no
  // local player to sign in (headless: active unless a test says otherwise).
  static bool active();
  static bool authenticated();
  static const std::string& userName();  // empty while not signed in
  static const std::string& id();
  static bool underage();

  // Signs the local player in. Already signed in: success. Otherwise the next
  // scripted outcome; unscripted, the sign-in fails.
  static void Authenticate(AuthenticateCallback callback);
  // Needs a signed-in player; answers with the next scripted signature or a
  // fresh default one.
  static void GenerateIdentityVerificationSignature(SignatureCallback callback);
  // Progress of an achievement, 0 to 100. Fails while nobody is signed in.
  // The callback may be empty.
  static void ReportProgress(const std::string& achievementId, double percent, ReportCallback callback = {});

  // ---- tests ----
  // A player signed in on the device (before or during the run).
  static void ScriptSignedIn(PlatformPlayer player);
  static void ScriptSignedOut();
  static void ScriptActive(bool active);
  // The outcome of the next Authenticate that finds nobody signed in.
  static void ScriptNextAuthenticate(bool success, PlatformPlayer player = {}, std::string error = {});
  static void ScriptNextSignature(IdentitySignature signature);
  static void ScriptNextSignatureError(std::string error);
  static void ScriptNextReportResult(bool success);

  static int32_t authenticateCalls();
  static int32_t signatureCalls();
  // Every report in call order; succeeded is filled in when it was answered.
  static const std::vector<AchievementReport>& reports();
  static void ResetToStart();
};

}  // namespace engine
