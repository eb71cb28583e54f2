#pragma once
// The signed-in account of the client: the game user id that the login reply
// delivers. One instance per process (Instance).
//
// Only the user id and the session token are here yet; the login, the
// request machine and the platform sign-in join it later.

#include <string>
#include <utility>

namespace game {

class AccountSession {
 public:
  static AccountSession& Instance();

  // The signed-in player's game user id; empty while nobody is signed in.
  const std::string& GetUserId() const { return userId_; }
  // The login stores the id; the wallet's analytics reports follow it.
  void SetUserId(std::string userId);
  // The server-assigned session value from the login reply; empty before
  // login. A secret: registered with DebugLog when it is set, so no log line
  // shows it (nor one of the tokens it replaced).
  const std::string& GetSessionToken() const { return sessionToken_; }
  void SetSessionToken(std::string token);

  // The signed-in player's nickname; the clan calls send it.
  const std::string& GetNickname() const { return nickname_; }
  void SetNickname(std::string nickname) { nickname_ = std::move(nickname); }
  // The player's avatar reference; the player-info request sends it.
  const std::string& GetAvatarId() const { return avatarId_; }
  void SetAvatarId(std::string avatarId) { avatarId_ = std::move(avatarId); }

  static void ResetForTesting();

 private:
  AccountSession() = default;
  std::string userId_;
  std::string sessionToken_;
  std::string nickname_;
  std::string avatarId_;
};

}  // namespace game
