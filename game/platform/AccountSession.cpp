#include "game/platform/AccountSession.h"

#include <memory>
#include <optional>

#include "game/data/DataSeams.h"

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
  // The data layer still reads the signed-in id through its seam.
  DataSeams::SetSignedInUserId(userId_.empty() ? std::nullopt : std::optional<std::string>(userId_));
}

void AccountSession::ResetForTesting() {
  Stored().reset();
  DataSeams::SetSignedInUserId(std::nullopt);
}

}  // namespace game
