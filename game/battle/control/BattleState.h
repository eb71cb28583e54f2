#pragma once
// The singleton model of the wave-defence battle mode. So far the phase,
// through which the rest of the client asks whether the mode's battle is
// under way, and the factor table: per-id factors the server sends once
// (command 410018) and the battle looks up by id.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/base/ModelBase.h"

namespace game {

struct BattleFactorEntry {
  int32_t factorId = 0;
  float factor1 = 0.0f;
  float factor2 = 0.0f;
  float factor3 = 0.0f;
  float factor4 = 0.0f;
};

class BattleState : public ModelBase {
 public:
  static BattleState& Instance() { return InstanceOf<BattleState>(); }
  void Reset() override {
    phase = 0;
    FactorTable.clear();
    battleValues = {};
    valuesReady = false;
    extraBattlePrice = 0;
    extraBattlePriceLoaded = false;
    collectedAmounts1.clear();
    collectedAmounts2.clear();
    collectedAmounts3.clear();
    collectedAmounts4.clear();
    featureDataLoaded = false;
  }

  // The five values of the battle values reply (command 280002), in reply order.
  void SetBattleValues(int64_t a, int64_t b, int64_t c, int64_t d, int64_t e) { battleValues = {a, b, c, d, e}; }

  // True whenever the phase is not 0.
  static bool IsInBattle() { return Instance().phase != 0; }

  // A drop tapped in the battle: resources 1 to 3 and premium are granted
  // with a floating text at the drop's object and listed; an empty drop
  // shows its text only. Then it is marked collected and its object left
  // to the caller. Nothing for an id without a drop.
  void CollectDrop(int32_t dropId);
  // The amounts collected in this battle: resources 1 to 3, premium.
  std::vector<int32_t> collectedAmounts1;
  std::vector<int32_t> collectedAmounts2;
  std::vector<int32_t> collectedAmounts3;
  std::vector<int32_t> collectedAmounts4;

  // The daily rollover asks for the price of a run without attempts again.
  static void RequestDailyReset();

  int32_t phase = 0;
  // The premium price of a run without attempts, once its reply came.
  int32_t extraBattlePrice = 0;
  bool extraBattlePriceLoaded = false;
  // The battle asks for the table while it is empty, so it is filled once.
  engine::OrderedMap<int32_t, BattleFactorEntry> FactorTable;
  std::array<int64_t, 5> battleValues{};
  // Cleared while the battle values are asked for, set once they are in.
  bool valuesReady = false;

  // The main building has reached the feature's level and the tutorial is
  // done or past step 3001.
  static bool IsLevelFeatureUnlocked();
  // A feature screen has loaded the feature's data.
  bool featureDataLoaded = false;

 private:
  friend class ModelBase;
  BattleState() = default;
};

}  // namespace game
