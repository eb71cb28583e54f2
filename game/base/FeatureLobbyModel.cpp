#include "game/base/FeatureLobbyModel.h"

#include <algorithm>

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

}  // namespace game
