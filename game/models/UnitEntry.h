#pragma once
// Small records other parts build and pass around: a unit type with a count
// and a level (UnitEntry), a list of them (UnitComposition), and the four
// texts that identify another player (PlayerRef).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/TroopType.h"

namespace engine {
class Texture;
}

namespace game {

struct UnitEntry {
  TroopType unitId{};
  int32_t count = 0;
  // 0 stands for the player's current level of the type.
  int32_t level = 0;

  void Set(TroopType unitType, int32_t unitCount, int32_t unitLevel) {
    unitId = unitType;
    count = unitCount;
    level = unitLevel;
  }
  // The stored level, or the type's current level for 0.
  int32_t GetLevel() const;
  // The unit statistics at the entry's level.
  float GetPrimaryStat() const;
  float GetSecondaryStat() const;
  float GetFloatStat() const;
  float GetShieldStat() const { return 0.0f; }
  // From the type's troop row: empty texts, no image and 0 without one.
  std::string GetDisplayName() const;
  std::string GetPrefabName() const;
  std::shared_ptr<engine::Texture> LoadIcon() const;
  std::shared_ptr<engine::Texture> LoadPortrait() const;
  int32_t GetSpace() const;
  float GetRange() const;

  friend bool operator==(const UnitEntry&, const UnitEntry&) = default;
};

// An army or squad composition.
struct UnitComposition {
  // Between the type id and the count in an id text.
  static constexpr const char* kIdTextSeparator = ":";

  std::vector<UnitEntry> units;
  std::vector<std::string> idTexts;

  // Empties units; idTexts stay.
  void Clear() { units.clear(); }
  // The counts of all entries of the type added up.
  int32_t GetCount(TroopType unitType) const;
  // The entries' troop and level, without the count.
  std::vector<UnitEntry> CopyEntries() const;
  // idTexts become "type:count" per entry, in order.
  void BuildIdTexts();
};

}  // namespace game
