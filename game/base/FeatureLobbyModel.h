#pragma once
// The lobby of game mode 6: the capped points it keeps, which stand in for
// the player data reply's own while that mode runs, the stage chosen and the
// commanders available for its battles.

#include <cstdint>
#include <vector>

#include "game/base/ModelBase.h"
#include "game/net/messages/LobbySelectionUpdateRequest.h"

namespace game {

class FeatureLobbyModel : public ModelBase {
 public:
  static FeatureLobbyModel& Instance() { return InstanceOf<FeatureLobbyModel>(); }
  void Reset() override {
    cappedPoints = 0;
    SelectedStage = 1;
    commanderList.clear();
  }

  // For each commander entry, in list order, its lobby value once per equal
  // id in ids.
  std::vector<int32_t> GetLobbyValues(const std::vector<int32_t>& ids) const;

  int32_t cappedPoints = 0;
  int32_t SelectedStage = 1;  // 1-based place in the stage list
  std::vector<LobbyCommanderEntry> commanderList;

 private:
  friend class ModelBase;
  FeatureLobbyModel() = default;
};

}  // namespace game
