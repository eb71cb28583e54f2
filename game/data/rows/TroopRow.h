#pragma once
// Unit types: names, images, army space, training, base statistics and
// battle values. Unit types 16 and 306 carry three more columns of values
// by level.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"
#include "game/data/rows/TroopType.h"

namespace game {

// A troop row's category (`TroopRow::typeFlag`): how its units move once
// spawned. The values are the table's.
enum TroopCategory : int32_t {
  kTroopWalks = 1,
  kTroopFlies = 2,
  kTroopUnplaced = 3,  // not placed in the battle world
  kTroopFliesToo = 4,  // flies as category 2 does; the table gives it no other role here
};

struct TroopRow {
  TroopType id{};
  std::string nameKey;        // localized name
  std::string iconName;
  std::string portraitName;
  std::string plainName;      // shown as it is
  std::string secondTextKey;  // localized
  int32_t armySpace = 0;      // of one unit
  int32_t baseValueA = 0;
  int32_t baseIntStat = 0;
  int32_t baseValueB = 0;
  int32_t secondBaseIntStat = 0;
  int32_t column12 = 0;
  int32_t column13 = 0;
  int32_t trainingSeconds = 0;  // of one unit
  int32_t typeFlag = 0;         // 1: a unit the grade search considers
  int32_t grade = 0;            // 1..6
  int32_t trainingBuildingType = 0;  // also the level a building must have to train the unit
  int32_t column18 = 0;
  int32_t column19 = 0;
  float baseDecimalStat = 0.0f;
  float baseSecondaryStat = 0.0f;
  float column22 = 0.0f;
  float column23 = 0.0f;
  int32_t column24 = 0;
  int32_t column25 = 0;
  int32_t column26 = 0;
  int32_t column27 = 0;
  float stageValue1 = 0.0f;       // plus the stage modifier's column 1
  float stageValue2 = 0.0f;       // plus its column 2
  float stageScaledValue = 0.0f;  // scaled by its column 3 (percent)
  float column31 = 0.0f;
  float column32 = 0.0f;
  float column33 = 0.0f;
  std::string thirdTextKey;  // localized, or the placeholder text

  // Unit types 16 and 306 only: values by level (1-based position in the
  // cell) and the last of each, and text lists by level.
  engine::OrderedMap<int32_t, int32_t> levelValues1;
  int32_t lastLevelValue1 = 0;
  engine::OrderedMap<int32_t, int32_t> levelValues2;
  int32_t lastLevelValue2 = 0;
  engine::OrderedMap<int32_t, std::vector<std::string>> levelTexts;

  // Type 306 keyed by the summoning skill's effective level: the level its
  // units take (column 35) and its units, each "type:..." (column 37).
  const engine::OrderedMap<int32_t, int32_t>& LevelBySkillLevel() const { return levelValues1; }
  const engine::OrderedMap<int32_t, std::vector<std::string>>& UnitsBySkillLevel() const { return levelTexts; }

  const std::string& GetName() const;
  const std::string& GetText() const;
  // None when the cell holds the placeholder text.
  std::optional<std::string> GetThirdText() const;
  // Training time of one unit with a training speed bonus of `bonusPercent`:
  // the next whole second at or above time x 100 / (100 + bonus).
  int32_t GetTrainingSeconds(int32_t bonusPercent) const;
  // The production model and the unlock reports compare column 17 with a
  // building's level.
  int32_t GetRequiredBuildingLevel() const { return trainingBuildingType; }

  static bool HasLevelColumns(TroopType id) { return IsDropIn(id); }
  void AfterRead(const DataTable& table, int32_t row);
  static std::span<const TableColumn<TroopRow>> Columns();
};

class TroopTable : public KeyedTable<TroopRow, &TroopRow::id> {
 public:
  TroopTable();
  ~TroopTable() override;

  // The highest grade searched for troops of kind 2 (the unit statistics'
  // UnitStatsModel::MaxGrade is this field).
  static inline int32_t MaxGrade = 6;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<TroopRow, &TroopRow::id>;

}  // namespace game
