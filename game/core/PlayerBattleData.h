#pragma once
// The record of one battle against another player, as the friend battle
// list holds it and the battle replies fill it, and the summary of one of
// that list's sides.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"

namespace game {

struct PlayerBattleData {
  using IdMap = engine::OrderedMap<int32_t, int32_t>;

  int64_t battleId = 0;
  int32_t entryKind = 0;
  std::string userId;
  std::string avatar;
  std::string note;
  std::string name;
  int32_t level = 0;
  int32_t extraValue = 0;
  int32_t extraValue2 = 0;
  int32_t subValue1 = 0;
  int32_t subValue2 = 0;
  std::string clanBadge;
  std::string clanName;
  bool won = false;
  int32_t stars = 0;
  int32_t pointsChange = 0;
  int32_t resultValue1 = 0;
  int32_t resultValue2 = 0;
  int32_t resultValue3 = 0;
  int32_t resultPercent = 0;
  std::string agoText;  // not from the reply: set by RefreshAgoTexts
  int64_t battleTime = 0;
  IdMap unitsUsed;
  IdMap unitLevels;
  IdMap countsById;
  IdMap valuesA;
  IdMap valuesB;
  std::vector<int32_t> commanderIds;
  IdMap commanderLevels;
  std::vector<int32_t> squadIds;
  IdMap squadLevels;
  int32_t state = 0;  // 6 once read from a battle reply
  std::string entryText;
  int64_t clientVersion = 0;
  // The battle's replay, attached once it is known.
  std::shared_ptr<const std::string> replayData;
};

// Battles, win percentages and points of one side of the friend battle
// list, for its two counts (A and B: no role shows for either).
struct BattleRecordSummary {
  int32_t battlesA = 0;
  int32_t battlesB = 0;
  float winPercentA = 0;
  float winPercentB = 0;
  int32_t pointsA = 0;
  int32_t pointsB = 0;
};

}  // namespace game
