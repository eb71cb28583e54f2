#include "game/core/SessionCredentials.h"

#include "game/core/DebugLog.h"

namespace game {
namespace {

struct Credentials {
  std::string userId;
  std::string sessionToken;
};

Credentials& Stored() {
  static Credentials credentials;
  return credentials;
}

}  // namespace

const std::string& SessionCredentials::UserId() { return Stored().userId; }

void SessionCredentials::SetUserId(std::string userId) { Stored().userId = std::move(userId); }

const std::string& SessionCredentials::SessionToken() { return Stored().sessionToken; }

void SessionCredentials::SetSessionToken(std::string token) {
  // An earlier token stays masked: it may still stand in a text being logged.
  DebugLog::AddSecret(token);
  Stored().sessionToken = std::move(token);
}

void SessionCredentials::Clear() { Stored() = Credentials{}; }

}  // namespace game
