/*
 * Serves sign-in, signature and achievement requests from one static state that holds the player,
 * the queued scripted outcomes and the call records. A request settles its outcome during the
 * call, from the current player, the front of a script queue or a default, and posts a task that
 * later hands it to the callback. A sign-in changes the player only inside that task, while the
 * Script methods change the state at once. Tasks are posted under the state's address, which lets
 * ResetToStart cancel them together.
 */
#include "engine/platform/SocialPlatform.h"

#include <deque>
#include <optional>
#include <utility>

#include "engine/platform/PlatformQueue.h"
#include "engine/runtime/Services.h"
#include "engine/runtime/WallClock.h"

namespace engine {
namespace {

struct AuthenticateScript {
  bool success = false;
  PlatformPlayer player;
  std::string error;
};

struct SignatureScript {
  IdentitySignature signature;
  std::string error;
};

struct State {
  bool active = true;
  bool signedIn = false;
  PlatformPlayer player;
  std::deque<AuthenticateScript> authenticateScripts;
  std::deque<SignatureScript> signatureScripts;
  std::deque<bool> reportScripts;
  int32_t authenticateCalls = 0;
  int32_t signatureCalls = 0;
  // Counts only the default signatures, so it can stay behind signatureCalls, which also counts
  // scripted and failed requests.
  uint32_t signaturesMade = 0;
  std::vector<AchievementReport> reports;
};

// Built on first use. A reset assigns into the same object, so its address stays valid as the
// owner key for PlatformQueue.
State& S() {
  static State state;
  return state;
}

constexpr const char* kNoPlayer = "no player is signed in on this device";

IdentitySignature DefaultSignature(uint32_t serial) {
  IdentitySignature sig;
  sig.publicKeyUrl = "https://player-keys.invalid/signing-key-1.cer";
  sig.signature.resize(64);
  // The cast keeps the low 8 bits. With serial 1, byte 0 is 31, byte 1 is 38 and byte 63 is 472 -
  // 256 = 216. The serial shifts the whole pattern, so consecutive default signatures differ.
  for (size_t i = 0; i < sig.signature.size(); ++i) sig.signature[i] = static_cast<uint8_t>(serial * 31 + i * 7);
  sig.salt.resize(8);
  for (size_t i = 0; i < sig.salt.size(); ++i) sig.salt[i] = static_cast<uint8_t>(serial * 13 + i * 3 + 1);
  sig.timestamp = static_cast<uint64_t>(WallClock::UtcNowMillis());
  return sig;
}

}  // namespace

bool SocialPlatform::active() { return S().active; }
bool SocialPlatform::authenticated() { return S().signedIn; }
const std::string& SocialPlatform::userName() { return S().player.userName; }
const std::string& SocialPlatform::id() { return S().player.id; }
bool SocialPlatform::underage() { return S().player.underage; }

void SocialPlatform::Authenticate(AuthenticateCallback callback) {
  State& s = S();
  ++s.authenticateCalls;
  // Starts as a success with the current player, which is the whole answer when someone is already
  // signed in; the scripts then stay queued.
  AuthenticateScript outcome{true, s.player, {}};
  if (!s.signedIn) {
    if (!s.authenticateScripts.empty()) {
      outcome = std::move(s.authenticateScripts.front());
      s.authenticateScripts.pop_front();
    } else {
      outcome = {false, {}, kNoPlayer};
    }
  }
  PlatformQueue::Post(&s, [outcome = std::move(outcome), callback = std::move(callback)] {
    State& st = S();
    // The player is stored before the callback runs, so the callback already sees authenticated()
    // as true. A failure leaves the state untouched.
    if (outcome.success) {
      st.signedIn = true;
      st.player = outcome.player;
    }
    if (callback) callback(outcome.success, outcome.error);
  });
}

void SocialPlatform::GenerateIdentityVerificationSignature(SignatureCallback callback) {
  State& s = S();
  ++s.signatureCalls;
  SignatureScript outcome;
  if (!s.signedIn) {
    // Failing here leaves both the scripted signatures and the serial unused for a later call.
    outcome.error = kNoPlayer;
  } else if (!s.signatureScripts.empty()) {
    outcome = std::move(s.signatureScripts.front());
    s.signatureScripts.pop_front();
  } else {
    outcome.signature = DefaultSignature(++s.signaturesMade);
  }
  PlatformQueue::Post(&s, [outcome = std::move(outcome), callback = std::move(callback)] {
    if (callback) callback(outcome.error.empty() ? outcome.signature : IdentitySignature{}, outcome.error);
  });
}

void SocialPlatform::ReportProgress(const std::string& achievementId, double percent, ReportCallback callback) {
  State& s = S();
  bool success = s.signedIn;
  // A scripted result is used up even while nobody is signed in, but it cannot turn that failure
  // into a success.
  if (!s.reportScripts.empty()) {
    success = success && s.reportScripts.front();
    s.reportScripts.pop_front();
  }
  // The task keeps an index because later reports may reallocate the vector and would leave a
  // pointer or reference dangling.
  const size_t index = s.reports.size();
  s.reports.push_back({achievementId, percent, false});
  PlatformQueue::Post(&s, [index, success, callback = std::move(callback)] {
    State& st = S();
    if (index < st.reports.size()) st.reports[index].succeeded = success;
    if (callback) callback(success);
  });
}

void SocialPlatform::ScriptSignedIn(PlatformPlayer player) {
  S().signedIn = true;
  S().player = std::move(player);
}

void SocialPlatform::ScriptSignedOut() {
  S().signedIn = false;
  S().player = {};
}

void SocialPlatform::ScriptActive(bool active) { S().active = active; }

void SocialPlatform::ScriptNextAuthenticate(bool success, PlatformPlayer player, std::string error) {
  if (!success && error.empty()) error = "sign-in cancelled";
  S().authenticateScripts.push_back({success, std::move(player), std::move(error)});
}

void SocialPlatform::ScriptNextSignature(IdentitySignature signature) {
  S().signatureScripts.push_back({std::move(signature), {}});
}

void SocialPlatform::ScriptNextSignatureError(std::string error) {
  // An empty error text means success when the signature is answered, so a scripted failure must
  // carry some text.
  if (error.empty()) error = "signature unavailable";
  S().signatureScripts.push_back({{}, std::move(error)});
}

void SocialPlatform::ScriptNextReportResult(bool success) { S().reportScripts.push_back(success); }

int32_t SocialPlatform::authenticateCalls() { return S().authenticateCalls; }
int32_t SocialPlatform::signatureCalls() { return S().signatureCalls; }
const std::vector<AchievementReport>& SocialPlatform::reports() { return S().reports; }

void SocialPlatform::ResetToStart() {
  // Pending answers go first: one that ran after the reset would write its player into the fresh
  // state.
  PlatformQueue::Cancel(&S());
  S() = State{};
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::SocialPlatform, &SocialPlatform::ResetToStart);
}  // namespace

}  // namespace engine
