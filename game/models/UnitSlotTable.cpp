#include "game/models/UnitSlotTable.h"

#include "game/data/ResourceLoader.h"
#include "game/models/ProgressRecordManager.h"

namespace game {

UnitSlotTable& UnitSlotTable::Instance() {
  static UnitSlotTable table;
  return table;
}

void UnitSlotTable::ResetForTesting() { Instance() = UnitSlotTable(); }

void UnitSlotTable::Load() {
  if (!table_) table_ = CommanderLevelTableRegistry::Instance().GetTable();
}

std::shared_ptr<const CommanderSlotLevelRow> UnitSlotTable::Find(int32_t commanderId, int32_t level) {
  Load();
  return table_ ? CommanderLevelTableRegistry::Find(*table_, commanderId, level) : nullptr;
}

int32_t UnitSlotTable::GetRowValue(int32_t commanderId, int32_t level, int32_t which) {
  const std::shared_ptr<const CommanderSlotLevelRow> row = Instance().Find(commanderId, level);
  if (!row) return 0;
  return which == 1 ? row->kind : which == 2 ? row->value : 0;
}

std::shared_ptr<engine::Texture> UnitSlotTable::GetKindIcon(int32_t commanderId, int32_t level, bool active) {
  ResourceLoader& loader = ResourceLoader::Instance();
  const std::shared_ptr<const CommanderSlotLevelRow> row = Instance().Find(commanderId, level);
  if (!row || !ProgressRecordManager::Instance().FindRecord(commanderId)) return loader.LoadCategory27Icon(kDefaultIcon);
  for (const KindIcons& icons : kKindIcons) {
    if (icons.kind != row->kind) continue;
    const std::string_view name = active ? icons.active : icons.inactive;
    return loader.LoadCategory27Icon(name.empty() ? kDefaultIcon : name);
  }
  return loader.LoadCategory27Icon(kDefaultIcon);
}

int32_t UnitSlotTable::BattleFlagForMode(int32_t mode) {
  if (mode < 0 || mode >= 9) return 0;
  return (kBattleModeMask >> static_cast<uint32_t>(mode)) & 1u ? 1 : 0;
}

}  // namespace game
