/*
 * Reads the building type table, checks each row and derives the per-level limits from it. A row's
 * category is validated after its columns are read, and the table then files the row under that
 * category for the catalogue. Names and action texts are resolved through the localized string
 * table at each call, with a fallback for texts that are too short.
 */
#include "game/data/rows/BuildingTypeRow.h"

#include "engine/text/NumberText.h"
#include "engine/text/Utf16.h"
#include "game/core/LocalizedStringTable.h"

namespace game {
namespace {

// "3,4" gives width 3 and height 4. Parts after the second are ignored, so "3,4,5" gives the same.
BuildingFootprint ReadFootprint(const DataTable& table, int32_t row, int32_t column) {
  const std::vector<std::string> parts = TableText::Split(table.GetString(row, column), ',');
  BuildingFootprint size;
  // The size test comes first because parts[1] may not exist.
  if (parts.size() < 2 || !engine::TryParseInt32(parts[0], size.width) ||
      !engine::TryParseInt32(parts[1], size.height)) {
    throw TableParseError("the footprint is not two integers separated by a comma");
  }
  return size;
}

// The length is counted in UTF-16 units, not bytes, so a single accented letter is still too
// short.
std::string WithFallback(const std::string& text, std::string_view fallback) {
  return engine::Utf16Length(text) >= 2 ? text : std::string(fallback);
}

}  // namespace

std::span<const TableColumn<BuildingTypeRow>> BuildingTypeRow::Columns() {
  using R = BuildingTypeRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),
      Col<&R::nameKey>(1),
      Col<&R::modelName>(2),
      Col<&R::category>(3),
      Col<&R::kind>(4),
      Col<&R::objectCode>(5),
      Col<&R::footprint, &ReadFootprint>(6),
      Col<&R::contextFlag>(7),
      Col<&R::descriptionKey>(8),
      Col<&R::upgradable>(9),
      Col<&R::levelTableName>(10),
      Col<&R::displayCode>(24),
  };
  return columns;
}

void BuildingTypeRow::AfterRead(const DataTable& table, int32_t row) {
  // OnRowStored indexes its array with this value, so a bad category has to stop the row here.
  if (category < 0 || category >= kCategoryCount) {
    throw TableParseError("category " + std::to_string(category) + " is outside 0 to 7");
  }
  allowedCounts.clear();
  unlockLevel = 0;
  for (int32_t level = 1; level <= kLimitLevels; ++level) {
    // Level 1 is in column 11 and level 13 in column 23, just before the display code;
    // allowedCounts[0] therefore belongs to level 1.
    const int16_t count = table.GetShort(row, 10 + level);
    allowedCounts.push_back(count);
    // 0 means not found yet, so the first positive count wins: 0, 0, 1, 2 gives 3.
    if (unlockLevel == 0 && count > 0) unlockLevel = level;
  }
}

std::string BuildingTypeRow::GetName() const {
  return WithFallback(LocalizedStringTable::Instance().GetTextByKey(nameKey), kNameFallback);
}

std::string BuildingTypeRow::GetActionText() const {
  return WithFallback(LocalizedStringTable::Instance().GetTextByKey(nameKey + std::string(kActionKeySuffix)),
                      kActionFallback);
}

const std::string& BuildingTypeRow::GetDescription() const {
  return LocalizedStringTable::Instance().GetTextByKey(descriptionKey);
}

const std::vector<BuildingTypeTable::RowPtr>& BuildingTypeTable::RowsOfCategory(int32_t category) const {
  // Static, because the caller receives a reference that must outlive the call.
  static const std::vector<RowPtr> none;
  if (category < 0 || category >= BuildingTypeRow::kCategoryCount) return none;
  return byCategory_[static_cast<size_t>(category)];
}

void BuildingTypeTable::OnRowStored(const RowPtr& row) {
  // No range check here: it relies on the one in AfterRead.
  byCategory_[static_cast<size_t>(row->category)].push_back(row);
}

BuildingTypeTable::BuildingTypeTable() : KeyedTable(std::string(ResourceNames::kBuildingTypeTable)) {}
BuildingTypeTable::~BuildingTypeTable() = default;

template class KeyedTable<BuildingTypeRow, &BuildingTypeRow::id>;

}  // namespace game
