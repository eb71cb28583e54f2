#pragma once
// The state the battle keeps across battles. What stands here is the factor
// table: per-id factors the server sends once (command 410018) and the battle
// looks up by id.

#include <cstdint>

#include "engine/text/OrderedMap.h"

namespace game {

struct BattleFactorEntry {
  int32_t factorId = 0;
  float factor1 = 0.0f;
  float factor2 = 0.0f;
  float factor3 = 0.0f;
  float factor4 = 0.0f;
};

class BattleState {
 public:
  static BattleState& Instance();
  static void ResetForTesting();

  // The battle asks for the table while it is empty, so it is filled once.
  engine::OrderedMap<int32_t, BattleFactorEntry> FactorTable;

 private:
  BattleState() = default;
};

}  // namespace game
