#include "game/models/CurrentEntryManager.h"

namespace game {

CurrentEntryManager& CurrentEntryManager::Instance() { return InstanceOf<CurrentEntryManager>(); }

void CurrentEntryManager::Reset() {
  ownEntries.clear();
  viewedEntries.clear();
  currentEntryId = 0;
}

void CurrentEntryManager::ResetForTesting() {
  CurrentEntryManager& manager = Instance();
  manager.Reset();
  manager.opponentId = 0;
}

}  // namespace game
