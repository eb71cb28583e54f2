/*
 * Reads skin names into a dictionary of levels per unit type. Parsing filters the rows by type and
 * keeps the first name of a repeated level; both look-ups then go through FindRow, one returning a
 * pointer into the table and the other a copy.
 */
#include "game/data/UnitSkinTable.h"

#include "game/core/DebugLog.h"
#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

std::span<const TableColumn<UnitSkinTable::Cells>> UnitSkinTable::Cells::Columns() {
  using R = Cells;
  static constexpr TableColumn<R> columns[] = {Col<&R::typeId>(0), Col<&R::level>(1), Col<&R::name>(2)};
  return columns;
}

UnitSkinTable::UnitSkinTable() : TableDefinition(std::string(ResourceNames::kUnitSkinTable)) {}

bool UnitSkinTable::AcceptsType(int32_t id) {
  // The first test has no lower bound, so 0 and negative ids pass too, while 19 to 100 do not.
  return id <= 18 || id == 101 || (id >= 200 && id <= 202) || id == 300 || (id >= 302 && id <= 310) ||
         (id >= 400 && id <= 402);
}

const std::string* UnitSkinTable::FindRow(int32_t typeId, int32_t level) const {
  const auto* levels = names_.find(typeId);
  return levels ? levels->find(level) : nullptr;
}

std::optional<std::string> UnitSkinTable::GetName(int32_t typeId, int32_t level) const {
  const std::string* name = FindRow(typeId, level);
  if (!name) return std::nullopt;
  return *name;
}

size_t UnitSkinTable::rowCount() const {
  size_t count = 0;
  for (const auto& [type, levels] : names_) count += levels.size();
  return count;
}

void UnitSkinTable::ParseRows(const DataTable& reader) {
  names_.clear();
  ForEachTableRow<Cells>(reader, [this](std::shared_ptr<Cells> cells, int32_t r) {
    // Tested before the inner dictionary is made, so a refused type leaves no empty group behind.
    if (!AcceptsType(cells->typeId)) return;
    auto& levels = names_.try_emplace(cells->typeId).first->second;
    // try_emplace leaves an existing level as it is, so a repeat is only logged, with rows counted
    // from 1.
    if (!levels.try_emplace(cells->level, std::move(cells->name)).second) {
      DebugLog::Log("Unit skins: unit type " + std::to_string(cells->typeId) + " has its level again in row " +
                    std::to_string(r + 1));
    }
  });
}

}  // namespace game
