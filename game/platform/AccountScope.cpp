#include "game/platform/AccountScope.h"

#include "game/platform/AccountSession.h"

namespace game {

bool AccountScope::UserChanged() {
  const std::string& current = AccountSession::Instance().GetUserId();
  if (current.empty() || current == userId_) return false;
  const bool changed = !userId_.empty();
  userId_ = current;
  return changed;
}

}  // namespace game
