#include "game/platform/AccountSession.h"

#include <memory>

namespace game {
namespace {

std::unique_ptr<AccountSession>& Stored() {
  static std::unique_ptr<AccountSession> session;
  return session;
}

}  // namespace

AccountSession& AccountSession::Instance() {
  auto& session = Stored();
  if (!session) session.reset(new AccountSession());
  return *session;
}

void AccountSession::SetUserId(std::string userId) {
  userId_ = std::move(userId);
}

void AccountSession::ResetForTesting() {
  Stored().reset();
}

}  // namespace game
