#pragma once
// A unit type with an amount: an owned count, a queue item, a grant. Its
// accessors read the type's troop row; without a row the texts are empty,
// the images none and the numbers 0.

#include <cstdint>
#include <memory>
#include <string>

#include "game/data/rows/TroopType.h"

namespace engine {
class Texture;
}

namespace game {

struct UnitCountEntry {
  TroopType unitId{};
  int32_t count = 0;
  // Written by a boosted production queue into its items.
  bool boosted = false;
  int32_t boostValue = 0;
  // The level of a mode-6 list entry and the lobby troop key it was made for
  // (LobbyTroopEntry::unitKey, no troop type); the flag byte the mode-6
  // deploy clears.
  int32_t level = 0;
  uint8_t flag = 0;
  int32_t lobbyTroopKey = 0;
  // Training speed added by the entry's user, in percent.
  int32_t ExtraSpeedPercent = 0;

  // Army space of one unit of the type.
  int32_t GetSpace() const;
  int32_t GetGrade() const;
  int32_t GetCategory() const;
  // Production seconds of one unit: the row's training time shortened by
  // the item's boost percent, rounded up.
  int32_t GetUnitSeconds() const;
  // Training seconds with the own training bonus (bonus 24) and the extra
  // percent: ceil(100 t / (100 + bonus + extra)), in single precision. A
  // divisor of 0 or less keeps the time unbonused.
  int32_t GetTrainingTime() const;
  // The same with the given bonus in place of bonus 24.
  int32_t GetTrainingTimeWithBonus(int32_t bonus) const;
  // What bonus 24 saves: t - ceil(100 t / (100 + bonus)).
  int32_t GetTrainingTimeSaved() const;

  std::string GetPrefabName() const;
  // The localized name of the type's troop row.
  std::string GetDisplayName() const;
  // The icon and the portrait named by the type's troop row, from the unit
  // icons.
  std::shared_ptr<engine::Texture> LoadIcon() const;
  std::shared_ptr<engine::Texture> LoadPortrait() const;

  friend bool operator==(const UnitCountEntry&, const UnitCountEntry&) = default;
};

}  // namespace game
