#pragma once
// The player's named battle statistics, each a decimal text under a key the
// server chose, and the three marks the attack-statistics reply sets. So far
// what the windows and the server API read and write; the recorders of
// battle results join it with the game flow.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/OrderedMap.h"
#include "game/base/ModelBase.h"

namespace game {

class BattleStatsModel : public ModelBase {
 public:
  static BattleStatsModel& Instance() { return InstanceOf<BattleStatsModel>(); }

  // The loaded marks go; the statistics and the two player marks stay until
  // the next load replaces them.
  void Reset() override {
    loaded = false;
    otherLoaded = false;
    attackStatsReady = false;
  }

  // The value under the key as a 64-bit number; 0 for an absent key or a
  // text that is not one.
  int64_t GetValue(std::string_view key) const;

  engine::OrderedMap<std::string, std::string> values;
  engine::OrderedMap<std::string, std::string> otherValues;
  bool loaded = false;
  bool otherLoaded = false;
  // The player has fought no player battle yet.
  bool firstAttackBonus = false;
  // The player has won at least once.
  bool hasWon = false;
  // The attack-statistics reply has arrived.
  bool attackStatsReady = false;

  // Test support only: every field back to a fresh client's.
  static void ResetForTesting();

 private:
  friend class ModelBase;
  BattleStatsModel() = default;
};

}  // namespace game
