#include "game/models/FriendListService.h"

#include <memory>

namespace game {
namespace {

std::unique_ptr<FriendListService>& Slot() {
  static std::unique_ptr<FriendListService> instance;
  return instance;
}

}  // namespace

FriendListService& FriendListService::Instance() {
  if (!Slot()) Slot().reset(new FriendListService());
  return *Slot();
}

void FriendListService::ResetForTesting() { Slot().reset(); }

bool FriendListService::Contains(std::string_view userId) const {
  for (const PlayerSummary& entry : friends) {
    if (entry.userId == userId) return true;
  }
  return false;
}

}  // namespace game
