/*
 * Keeps the signing suffix in a function-local static, built on first use, and registers a session
 * part whose reset clears it together with the other settings.
 */
#include "game/platform/PlatformServices.h"

#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"

namespace game {
namespace {

std::string& Suffix() {
  static std::string suffix;
  return suffix;
}

}  // namespace

const std::string& PlatformServices::GetSigningSuffix() { return Suffix(); }

void PlatformServices::SetSigningSuffix(std::string suffix) {
  // This must precede the move, which leaves the parameter's content unspecified.
  DebugLog::AddSecret(suffix);
  Suffix() = std::move(suffix);
}

void PlatformServices::ResetToStart() {
  handle = 0;
  enabled = true;
  mode = 1;
  Suffix().clear();
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::PlatformServices, &PlatformServices::ResetToStart);
}  // namespace

}  // namespace game
