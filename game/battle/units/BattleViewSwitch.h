#pragma once
// Selects the alternative display of the battle unit views' markers. The
// boot turns it off; nothing in the shipped client turns it on.

namespace game {

struct BattleViewSwitch {
  static inline bool on = false;
};

}  // namespace game
