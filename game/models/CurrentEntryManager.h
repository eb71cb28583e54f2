#pragma once
// The garrisons of the player's own base: one entry per building that holds
// units, in the order the server listed them (the save command sends them in
// that order), and the garrison the garrison window edits.

#include <cstdint>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/base/ModelBase.h"
#include "game/models/UnitEntry.h"

namespace game {

struct GarrisonEntry {
  int32_t buildingId = 0;
  int32_t usedSpace = 0;               // army space taken by the units inside
  int32_t capacity = 0;                // army space the building can hold
  std::vector<UnitEntry> composition;  // at most one record per unit id
};

class CurrentEntryManager : public ModelBase {
 public:
  static CurrentEntryManager& Instance();

  // Empties the own and viewed garrisons and clears the current one; the opponent id
  // stays, as it is the player the last report named.
  void Reset() override;
  // Reset, and the opponent id back to 0.
  static void ResetForTesting();

  engine::OrderedMap<int32_t, GarrisonEntry> ownEntries;
  // The garrisons of the player last looked at (opponentId), by building id.
  engine::OrderedMap<int32_t, GarrisonEntry> viewedEntries;
  int32_t opponentId = 0;      // the player whose garrisons were last loaded
  int32_t currentEntryId = 0;  // building id of the garrison being edited

 private:
  friend class ModelBase;
  CurrentEntryManager() = default;
};

}  // namespace game
