#pragma once
// What the game flow tallies of one battle's destruction and loot: the
// damage and loot by building, the stars won, what was destroyed, picked
// up and lost, and what the result reply granted.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace game {

struct BattleTally {
  // The stars by their rule: the main building fell, the loot reached
  // lootStarPercent; the third comes with the other two at 100 %.
  static constexpr size_t kMainBuildingStar = 0;
  static constexpr size_t kLootStar = 1;

  std::array<int32_t, 3> starFlags{};
  std::map<int32_t, int32_t> damageByBuilding;
  // The loot taken from each building in this battle, by resource (1 to 3).
  std::array<std::map<int32_t, int32_t>, 3> lootByBuilding;
  std::map<int32_t, int32_t> producerLootByBuilding;
  int32_t lootStarPercent = 0;
  std::vector<int32_t> destroyedKind11Ids;
  // The pickups of types 5 to 8 collected in this battle.
  std::vector<int32_t> collectedPickupIds;
  // Granted by the result reply: timed entries and commanders.
  std::vector<int32_t> grantedEntryIds;
  std::vector<int32_t> grantedCommanderIds;
  std::vector<int32_t> lostUnitCodes;

  // Back at a battle's start: no star, damage, loot, pickup, grant or loss;
  // the loot-star percent the mode gives, else the one before.
  void ResetForBattle(std::optional<int32_t> modeLootStarPercent) {
    starFlags = {};
    for (auto& byBuilding : lootByBuilding) byBuilding.clear();
    producerLootByBuilding.clear();
    collectedPickupIds.clear();
    grantedEntryIds.clear();
    grantedCommanderIds.clear();
    destroyedKind11Ids.clear();
    lostUnitCodes.clear();
    damageByBuilding.clear();
    if (modeLootStarPercent) lootStarPercent = *modeLootStarPercent;
  }
  int32_t GetStarCount() const { return starFlags[0] + starFlags[1] + starFlags[2]; }
  void EarnStar(size_t index) { starFlags.at(index) = 1; }
  void EarnAllStars() { starFlags = {1, 1, 1}; }
  // Each lost unit's code once.
  void NoteLostUnitCode(int32_t code) {
    if (std::find(lostUnitCodes.begin(), lostUnitCodes.end(), code) == lostUnitCodes.end()) {
      lostUnitCodes.push_back(code);
    }
  }
  int32_t GetGrantedCount() const { return static_cast<int32_t>(grantedEntryIds.size() + grantedCommanderIds.size()); }
};

}  // namespace game
