#pragma once
// A unit type with an amount: an owned count, a queue item, a grant.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace game {

struct UnitCountEntry {
  int32_t unitId = 0;
  int32_t count = 0;
  // Written by a boosted production queue into its items.
  bool boosted = false;
  int32_t boostValue = 0;

  // Army space of one unit of the type; 0 without a troop row.
  int32_t GetSpace() const;
  // Production seconds of one unit: the row's training time shortened by
  // the item's boost percent, rounded up; 0 without a row.
  int32_t GetUnitSeconds() const;

  // The icon named by the type's troop row, from the unit icons; none
  // without a row.
  std::shared_ptr<engine::Texture> LoadIcon() const;
  // The localized name of the type's troop row; empty without a row.
  std::string GetDescription() const;

  friend bool operator==(const UnitCountEntry&, const UnitCountEntry&) = default;
};

}  // namespace game
