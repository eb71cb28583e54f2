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

}  // namespace game
