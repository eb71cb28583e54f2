#pragma once
// The features a level of the visitor building brings, one row per level:
// a count, the two features the level adds and the four features it has,
// each an icon key and a text key. A feature is there when both its keys
// are.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct LevelFeature {
  std::string iconKey;
  std::string textKey;
  bool IsPresent() const { return !iconKey.empty() && !textKey.empty(); }
};

struct LevelFeatureRow {
  int32_t level = 0;
  int32_t count = 0;
  // The two features the level adds, then the four it has.
  std::array<std::string, 2> addedIcons;
  std::array<std::string, 2> addedTexts;
  std::array<std::string, 4> featureIcons;
  std::array<std::string, 4> featureTexts;

  LevelFeature Added(size_t i) const { return {addedIcons.at(i), addedTexts.at(i)}; }
  LevelFeature Feature(size_t i) const { return {featureIcons.at(i), featureTexts.at(i)}; }
  bool HasAddedFeature() const { return Added(0).IsPresent() || Added(1).IsPresent(); }
  static std::span<const TableColumn<LevelFeatureRow>> Columns();
};

class LevelFeatureTable : public KeyedTable<LevelFeatureRow, &LevelFeatureRow::level> {
 public:
  LevelFeatureTable();
  ~LevelFeatureTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<LevelFeatureRow, &LevelFeatureRow::level>;

}  // namespace game
