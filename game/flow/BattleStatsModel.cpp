/*
 * Statistics are kept as decimal text, so reading one looks up its key and parses it to 64 bits,
 * and adding to one also writes the sum back as text. Neither Add nor Set creates an entry: a
 * change to an absent key is dropped.
 */
#include "game/flow/BattleStatsModel.h"

#include "engine/text/NumberText.h"
#include "game/core/DebugLog.h"

namespace game {

namespace {

bool ParseStat(std::string_view key, const std::string& text, int64_t& value) {
  if (engine::TryParseInt64(text, value)) return true;
  DebugLog::Error("battle statistic " + std::string(key) + " is not a number: " + text);
  value = 0;
  return false;
}

}  // namespace

int64_t BattleStatsModel::GetValue(std::string_view key) const {
  const std::string* text = values.find(std::string(key));
  int64_t value = 0;
  if (text == nullptr) return 0;
  ParseStat(key, *text, value);
  return value;
}

void BattleStatsModel::Add(std::string_view key, int64_t amount) {
  std::string* text = values.find(std::string(key));
  int64_t value = 0;
  // Unreadable text is logged and left as it was. The sum is formed unsigned, so an overflow wraps
  // around instead of being undefined behaviour.
  if (text == nullptr || !ParseStat(key, *text, value)) return;
  *text = std::to_string(static_cast<int64_t>(static_cast<uint64_t>(value) + static_cast<uint64_t>(amount)));
}

void BattleStatsModel::Set(std::string_view key, std::string text) {
  if (std::string* held = values.find(std::string(key))) *held = std::move(text);
}

void BattleStatsModel::RecordChoice(bool flag) {
  if (!loaded) return;
  Add(flag ? kChoiceTrueKey : kChoiceFalseKey, 1);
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
