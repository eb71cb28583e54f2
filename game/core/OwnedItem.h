#pragma once
// An item the player owns, as the item replies give it; the item collection
// keeps them and sets the usable flag when it builds its lists.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct OwnedItem {
  static constexpr int32_t kStateEquipped = 2;  // a commander wears it

  int32_t itemId = 0;     // the owned item's own id (unique)
  int32_t slotValue = 0;  // its slot on the commander (equipped items)
  int32_t typeValue = 0;  // the id of its item row
  std::string text;       // its stat text; may be empty
  int32_t state = 0;      // the reply's kind value; 2 for an equipped item
  int32_t commanderId = 0;  // the commander that owns it
  bool usable = false;      // set by ItemCollectionModel::GetItemsOfGrade
  bool flag = false;        // new to the player
};

// The items one commander has equipped.
struct CommanderItems {
  int32_t commanderId = 0;
  std::vector<OwnedItem> items;
};

// One line of a commander's item stat panel: the stat's base value, the
// items' bonus and a reference value (a ratio against the top level, or the
// base); the skill name only for the granted-skill types.
struct ItemStatLine {
  float baseValue = 0.0f;
  float bonusValue = 0.0f;
  float reference = 0.0f;
  std::string skillName;
};

// Two summed growth values of commander growth entries; (0, 0) for an entry
// the growth model does not hold.
struct GrowthStatPair {
  float first = 0.0f;
  float second = 0.0f;
};

}  // namespace game
