#include "game/base/SquadSet.h"

namespace game {

SquadSet& SquadSet::Instance() {
  static SquadSet set;
  return set;
}

void SquadSet::ResetForTesting() { Instance() = SquadSet{}; }

}  // namespace game
