#include "game/base/FeatureLobbyModel.h"

#include "game/base/PlayerProfile.h"
#include "game/flow/TutorialManager.h"

namespace game {

const FeatureTroopEntry* FeatureLobbyModel::FindEntry(int32_t unitTypeId) {
  for (const FeatureTroopEntry& entry : Instance().troopList) {
    if (entry.unitKey == unitTypeId) return &entry;
  }
  return nullptr;
}

bool FeatureLobbyModel::IsUnlocked() {
  return PlayerProfile::Instance().GetValue(1) >= MinLevel && TutorialManager::Instance().IsDone();
}

}  // namespace game
