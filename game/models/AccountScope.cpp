/*
 * Compares the signed-in id with the last non-empty one; the first id is stored without reporting.
 */
#include "game/models/AccountScope.h"

#include "game/core/SessionCredentials.h"

namespace game {

bool AccountScope::UserChanged() {
  const std::string& current = SessionCredentials::UserId();
  if (current.empty() || current == userId_) return false;
  const bool changed = !userId_.empty();
  userId_ = current;
  return changed;
}

}  // namespace game
