#pragma once
// The signed-in account's user id and session token: the one copy, which the
// account session (AccountSession) writes as the login goes and the layers
// below the client read: the transport signs its batches and keepalives with
// them, the wallet reports only the signed-in account's amounts, analytics
// attributes purchases to the user. Both are empty before login.
//
// The token is a secret: setting it registers it with DebugLog, so no log
// line shows it (nor one of the tokens it replaced).

#include <string>

namespace game {

class SessionCredentials {
 public:
  static const std::string& UserId();
  static void SetUserId(std::string userId);
  static const std::string& SessionToken();
  static void SetSessionToken(std::string token);
  // Both empty again (the account session's own reset).
  static void Clear();
};

}  // namespace game
