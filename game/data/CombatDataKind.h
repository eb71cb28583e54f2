#pragma once
// The kinds of combat data rows (CombatDataRow::kind, column 5 of the
// table): they decide which entry class a row makes and where its stat key
// comes from.

#include <cstdint>

namespace game {

enum class CombatDataKind : int32_t {
  Kind1 = 1,  // an entry class chosen by id (the attacks among them); stat key from column 8; no role names it
  Kind2 = 2,  // an entry class chosen by id; stat key from column 9; no role names it
  Kind3 = 3,  // a plain entry; no role shows
  Kind4 = 4,  // a plain entry; no role shows
  Kind5 = 5,  // a plain entry; no role shows
  Untargeted = 6,  // a plain entry: an ability cast without a target shape
};

}  // namespace game
