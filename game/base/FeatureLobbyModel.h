#pragma once
// The lobby of game mode 6, a battle feature that opens at main building
// level MinLevel: the capped points it keeps, which stand in for the player
// data reply's own while that mode runs, the stage chosen, the commanders
// available for its battles and the run's troop stock, through which the
// unit counts of mode 6 are answered.

#include <cstdint>
#include <vector>

#include "game/base/ModelBase.h"
#include "game/net/messages/LobbySelectionUpdateRequest.h"

namespace game {

// One troop of the run's stock.
struct FeatureTroopEntry {
  int32_t troopTypeId = 0;
  int32_t level = 0;
  int32_t count = 0;
  int32_t unitKey = 0;  // the unit type id mode-6 unit counts are looked up by
  int32_t deployedCount = 0;
  int32_t lostCount = 0;
  int32_t maximumCount = 0;
};

class FeatureLobbyModel : public ModelBase {
 public:
  static FeatureLobbyModel& Instance() { return InstanceOf<FeatureLobbyModel>(); }
  void Reset() override {
    cappedPoints = 0;
    SelectedStage = 1;
    commanderList.clear();
    troopList.clear();
  }

  static inline int32_t MinLevel = 5;

  // For each commander entry, in list order, its lobby value once per equal
  // id in ids.
  std::vector<int32_t> GetLobbyValues(const std::vector<int32_t>& ids) const;
  // The first troop of the stock whose unit type id is the given one; null
  // when none is.
  static const FeatureTroopEntry* FindEntry(int32_t unitTypeId);
  // The main building has reached MinLevel and the tutorial is done.
  static bool IsUnlocked();

  int32_t cappedPoints = 0;
  int32_t SelectedStage = 1;  // 1-based place in the stage list
  std::vector<LobbyCommanderEntry> commanderList;
  std::vector<FeatureTroopEntry> troopList;

 private:
  friend class ModelBase;
  FeatureLobbyModel() = default;
};

}  // namespace game
