#pragma once
// An item the player owns, as the item replies give it; the item collection
// keeps them and sets the usable flag when it builds its lists.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct OwnedItem {
  static constexpr int32_t kStateEquipped = 2;  // a commander wears it

  int32_t itemId = 0;
  int32_t slotValue = 0;
  int32_t typeValue = 0;
  std::string text;
  int32_t state = 0;
  int32_t commanderId = 0;  // the commander that owns it
  bool usable = false;
  bool flag = false;
};

// The items one commander has equipped.
struct CommanderItemSet {
  int32_t commanderId = 0;
  std::vector<OwnedItem> items;
};

// What one effect code of the owned items does to a commander's stat: the
// stat's base value, the bonus and a third value; the display name is set
// only for effect codes naming combat data.
struct ItemStatBonus {
  float baseValue = 0.0f;
  float bonusAmount = 0.0f;
  float thirdValue = 0.0f;
  std::string displayName;
};

// Two summed growth values of commander growth entries; (0, 0) for an entry
// the growth model does not hold.
struct GrowthStatPair {
  float first = 0.0f;
  float second = 0.0f;
};

}  // namespace game
