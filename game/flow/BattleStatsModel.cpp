#include "game/flow/BattleStatsModel.h"

#include "engine/text/NumberText.h"

namespace game {

int64_t BattleStatsModel::GetValue(std::string_view key) const {
  const std::string* text = values.find(std::string(key));
  int64_t value = 0;
  if (text == nullptr || !engine::TryParseInt64(*text, value)) return 0;
  return value;
}

void BattleStatsModel::ResetForTesting() {
  BattleStatsModel& model = Instance();
  model.Reset();
  model.values.clear();
  model.otherValues.clear();
  model.firstAttackBonus = false;
  model.hasWon = false;
}

}  // namespace game
