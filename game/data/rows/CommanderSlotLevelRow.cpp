#include "game/data/rows/CommanderSlotLevelRow.h"

namespace game {
namespace {

// A level without an aura leaves the aura cells out or empty; neither is a
// fault of the file, so neither is logged.
constexpr int32_t kAuraFirstColumn = 14;
constexpr int32_t kAuraColumnsEach = 4;

bool HasCell(const DataTable& t, int32_t r, int32_t c) { return c < t.columnCount() && !t.GetString(r, c).empty(); }

void ReadAura(CommanderSlotLevelRow::AuraColumns& aura, const DataTable& t, int32_t r, int32_t c) {
  if (HasCell(t, r, c)) aura.kind = t.GetInt(r, c);
  if (HasCell(t, r, c + 1)) aura.buffEntry = t.GetInt(r, c + 1);
  if (HasCell(t, r, c + 2)) aura.buffLevel = t.GetInt(r, c + 2);
  if (HasCell(t, r, c + 3)) aura.radius = t.GetFloat(r, c + 3);
}

}  // namespace

std::span<const TableColumn<CommanderSlotLevelRow>> CommanderSlotLevelRow::Columns() {
  using R = CommanderSlotLevelRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::kind>(2), Col<&R::value>(7), Col<&R::level>(13)};
  return columns;
}

void CommanderSlotLevelRow::AfterRead(const DataTable& table, int32_t row) {
  ReadAura(aura1, table, row, kAuraFirstColumn);
  ReadAura(aura2, table, row, kAuraFirstColumn + kAuraColumnsEach);
}

CommanderSlotLevelTable::CommanderSlotLevelTable() : KeyedTable(std::string()) {}
CommanderSlotLevelTable::~CommanderSlotLevelTable() = default;

template class KeyedTable<CommanderSlotLevelRow, &CommanderSlotLevelRow::level>;

}  // namespace game
