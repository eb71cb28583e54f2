/*
 * Spreads a level's features over parallel icon and text arrays, which the header's accessors join
 * again by index.
 */
#include "game/data/rows/LevelFeatureRow.h"

namespace game {

std::span<const TableColumn<LevelFeatureRow>> LevelFeatureRow::Columns() {
  using R = LevelFeatureRow;
  // Added feature i uses columns 2 + 2i and 3 + 2i, and owned feature i uses 6 + 2i and 7 + 2i. An
  // icon and its text must share an index, or a feature would show another's text.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::level>(0),
      Col<&R::count>(1),
      ColAt<&R::addedIcons, 0>(2),
      ColAt<&R::addedTexts, 0>(3),
      ColAt<&R::addedIcons, 1>(4),
      ColAt<&R::addedTexts, 1>(5),
      ColAt<&R::featureIcons, 0>(6),
      ColAt<&R::featureTexts, 0>(7),
      ColAt<&R::featureIcons, 1>(8),
      ColAt<&R::featureTexts, 1>(9),
      ColAt<&R::featureIcons, 2>(10),
      ColAt<&R::featureTexts, 2>(11),
      ColAt<&R::featureIcons, 3>(12),
      ColAt<&R::featureTexts, 3>(13),
  };
  return columns;
}

LevelFeatureTable::LevelFeatureTable() : KeyedTable(std::string(ResourceNames::kLevelFeatureTable)) {}
LevelFeatureTable::~LevelFeatureTable() = default;

template class KeyedTable<LevelFeatureRow, &LevelFeatureRow::level>;

}  // namespace game
