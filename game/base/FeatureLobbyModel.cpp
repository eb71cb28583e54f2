#include "game/base/FeatureLobbyModel.h"

#include <algorithm>

#include "game/base/PlayerProfile.h"
#include "game/flow/TutorialManager.h"

namespace game {

std::vector<int32_t> FeatureLobbyModel::GetLobbyValues(const std::vector<int32_t>& ids) const {
  std::vector<int32_t> values;
  for (const LobbyCommanderEntry& entry : commanderList) {
    // The entry's third value is its lobby value.
    values.insert(values.end(), static_cast<size_t>(std::count(ids.begin(), ids.end(), entry.commanderId)),
                  entry.value2);
  }
  return values;
}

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
