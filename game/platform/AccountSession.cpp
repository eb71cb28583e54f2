#include "game/platform/AccountSession.h"

#include <memory>

#include "game/core/DebugLog.h"
#include "game/core/DeviceUtil.h"
#include "game/platform/PlatformAccountSession.h"

namespace game {
namespace {

std::unique_ptr<AccountSession>& Stored() {
  static std::unique_ptr<AccountSession> session;
  return session;
}

}  // namespace

AccountSession& AccountSession::Instance() {
  auto& session = Stored();
  if (!session) session = std::make_unique<PlatformAccountSession>();
  return *session;
}

AccountSession::AccountSession() : platformUserId_(kPlaceholder), platformAlias_(kPlaceholder) {}

const std::string& AccountSession::GetDeviceIdentity() {
  if (deviceIdentity_.empty()) deviceIdentity_ = DeviceUtil::GetDeviceId();
  return deviceIdentity_;
}

void AccountSession::SetRequestSigningSuffix(std::string suffix) {
  DebugLog::AddSecret(suffix);
  requestSigningSuffix_ = std::move(suffix);
}

void AccountSession::SetUserId(std::string userId) {
  userId_ = std::move(userId);
}

void AccountSession::SetSessionToken(std::string token) {
  // An earlier token stays masked: it may still stand in a text being logged.
  DebugLog::AddSecret(token);
  sessionToken_ = std::move(token);
}

void AccountSession::ResetForTesting() {
  Stored().reset();
  platformSignInRunning = false;
}

}  // namespace game
