/*
 * Filters and masks log text before handing it to engine::Debug. A line is written only while the
 * enabled flag is set, and some methods also need their BuildConfig switch to be on. Mask replaces
 * the registered secrets, so AddSecret has to run before a line containing that secret is logged.
 * The flag and the secrets share one State, which starts disabled and empty and returns to that on
 * a session restart.
 */
#include "game/core/DebugLog.h"

#include <algorithm>
#include <vector>

#include "engine/math/Convert.h"
#include "engine/log/Debug.h"
#include "game/core/BuildConfig.h"
#include "game/core/ClientSession.h"
#include "game/core/TutorialProgress.h"

namespace game {
namespace {

constexpr std::string_view kMask = "[redacted]";

struct State {
  bool enabled = false;
  std::vector<std::string> secrets;  // longest first, so a secret inside another is masked whole
};

// Built on first use, so a call during another file's static initialisation finds it ready.
State& state() {
  static State s;
  return s;
}

void Write(engine::LogType type, std::string_view text) {
  if (!state().enabled) return;
  engine::Debug::Write(type, DebugLog::Mask(text));
}

}  // namespace

void DebugLog::Log(std::string_view text) { Write(engine::LogType::Log, text); }
void DebugLog::Debug(std::string_view text) { Write(engine::LogType::Log, text); }
void DebugLog::Detail(std::string_view text) { Write(engine::LogType::Log, text); }
void DebugLog::Info(std::string_view text) { Write(engine::LogType::Log, text); }
void DebugLog::Warning(std::string_view text) { Write(engine::LogType::Warning, text); }
void DebugLog::Error(std::string_view text) { Write(engine::LogType::Error, text); }

void DebugLog::Exception(const std::exception& error) {
  if (!state().enabled) return;
  engine::Debug::Write(engine::LogType::Exception, Mask(error.what()));
}

void DebugLog::Assert(bool condition, std::string_view text) {
  // Returns before the message string is built when there is nothing to report or the log is
  // disabled.
  if (condition || !state().enabled) return;
  Write(engine::LogType::Error, std::string("Assertion failed: ").append(text));
}

void DebugLog::Trace(std::string_view text) {
  if (BuildConfig::TraceLogSwitch) Error(text);
}

void DebugLog::TutorialStep(std::string_view text) {
  if (!BuildConfig::TutorialLogSwitch) return;
  std::string line = "[tutorial] ";
  line.append(text).append(" step=").append(std::to_string(TutorialProgress::step));
  line.append(" state=").append(std::to_string(TutorialProgress::state));
  Error(line);
}

void DebugLog::LogTiming(std::string_view text) {
  if (!BuildConfig::TimingLogSwitch) return;
  Log(std::string("[timing] ").append(text));
}

void DebugLog::LogColoured(std::string_view text, float red, float green, float blue) {
  if (!BuildConfig::ColourLogSwitch) return;
  // Scales a component from 0..1 to 0..255: red 1, green 0, blue 0 puts "[255,0,0] " before the
  // text.
  auto component = [](float c) { return std::to_string(engine::SaturateToInt32(c * 255.0f)); };
  std::string line = "[" + component(red) + "," + component(green) + "," + component(blue) + "] ";
  Log(line.append(text));
}

void DebugLog::SetEnabled(bool enabled) { state().enabled = enabled; }
bool DebugLog::enabled() { return state().enabled; }

void DebugLog::AddSecret(std::string_view secret) {
  // An empty secret would match at every position in Mask and advance it by nothing, so its loop
  // would never end.
  if (secret.empty()) return;
  auto& secrets = state().secrets;
  if (std::find(secrets.begin(), secrets.end(), secret) != secrets.end()) return;
  secrets.emplace_back(secret);
  // With "abc" and "abcd" registered, Mask must try "abcd" first; the other order would turn
  // "abcd" into "[redacted]d".
  std::stable_sort(secrets.begin(), secrets.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void DebugLog::RemoveSecret(std::string_view secret) {
  auto& secrets = state().secrets;
  // The remaining secrets keep their order, so no new sort is needed. A secret added twice has one
  // entry, so a single removal ends its masking.
  secrets.erase(std::remove(secrets.begin(), secrets.end(), secret), secrets.end());
}


std::string DebugLog::Mask(std::string_view text) {
  const auto& secrets = state().secrets;
  if (secrets.empty()) return std::string(text);
  // One pass over the original text, so a mask never matches inside another mask.
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    bool masked = false;
    for (const std::string& secret : secrets) {
      // Near the end of the text compare takes only the characters left, so a secret longer than
      // that does not match.
      if (text.compare(i, secret.size(), secret) == 0) {
        out.append(kMask);
        i += secret.size();
        masked = true;
        break;
      }
    }
    if (!masked) out.push_back(text[i++]);
  }
  return out;
}

void DebugLog::ResetToStart() { state() = State{}; }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::DebugLog, &DebugLog::ResetToStart);
}  // namespace

}  // namespace game
