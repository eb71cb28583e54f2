/*
 * Looks up a commander's slot level row and derives from it a kind, a value, an icon or the aura
 * descriptions with their buffs. Lookups go through Find, which takes the table on first use, so
 * callers need not call Load. Aura lookups also search the combat data at each call, so that must
 * be filled first. The client session holds the one instance and is given ResetToStart to renew
 * it.
 */
#include "game/models/UnitSlotTable.h"

#include <string>

#include "game/battle/core/AuraBuff.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/data/ResourceLoader.h"
#include "game/models/ProgressRecordManager.h"

namespace game {

UnitSlotTable& UnitSlotTable::Instance() {
  std::unique_ptr<UnitSlotTable>& held = ClientSession::Held<UnitSlotTable>();
  if (!held) held.reset(new UnitSlotTable());
  return *held;
}

// Assigns into the held object, so references from Instance stay valid. The table is dropped, to
// be taken again at the next Find, and the battle flag returns to 0.
void UnitSlotTable::ResetToStart() { Instance() = UnitSlotTable(); }

void UnitSlotTable::Load() {
  // A null table is not remembered: the next call asks the registry again.
  if (!table_) table_ = CommanderLevelTableRegistry::Instance().GetTable();
}

std::shared_ptr<const CommanderSlotLevelRow> UnitSlotTable::Find(int32_t commanderId, int32_t level) {
  Load();
  return table_ ? CommanderLevelTableRegistry::Find(*table_, commanderId, level) : nullptr;
}

namespace {

// A description's buff: its combat data entry and level; false (and the
// description left empty) when the entry is not in the combat data.
bool ResolveAura(const CommanderSlotLevelRow::AuraColumns& columns, AuraSlotEntry::Description& out,
                 int32_t commanderId) {
  // 0 means the level has no buff here, which is normal and not logged.
  if (columns.buffEntry == 0) return false;
  const CombatDataRegistry::EntryMap& entries = CombatDataRegistry::Instance().GetEntries();
  const auto it = entries.find(columns.buffEntry);
  if (it == entries.end() || !it->second) {
    DebugLog::Error("UnitSlotTable: commander " + std::to_string(commanderId) + " names combat data entry " +
                    std::to_string(columns.buffEntry) + ", which is not in the combat data");
    return false;
  }
  out.kind = columns.kind;
  out.buffData = AuraBuffData{it->second, columns.buffLevel};
  out.radius = Fixed::FromFloat(columns.radius);
  return true;
}

}  // namespace

std::shared_ptr<const AuraSlotEntry> UnitSlotTable::FindAuraEntry(int32_t commanderId, int32_t level) {
  const std::shared_ptr<const CommanderSlotLevelRow> row = Find(commanderId, level);
  if (!row) return nullptr;
  auto entry = std::make_shared<AuraSlotEntry>();
  // Both calls run before the test; joined with || the second would be skipped once the first
  // succeeded. Each result keeps its slot, so one description may be empty.
  const bool first = ResolveAura(row->aura1, entry->descriptions[0], commanderId);
  const bool second = ResolveAura(row->aura2, entry->descriptions[1], commanderId);
  if (!first && !second) return nullptr;
  return entry;
}

int32_t UnitSlotTable::GetRowValue(int32_t commanderId, int32_t level, int32_t which) {
  const std::shared_ptr<const CommanderSlotLevelRow> row = Instance().Find(commanderId, level);
  if (!row) return 0;
  return which == 1 ? row->kind : which == 2 ? row->value : 0;
}

std::shared_ptr<engine::Texture> UnitSlotTable::GetKindIcon(int32_t commanderId, int32_t level, bool active) {
  ResourceLoader& loader = ResourceLoader::Instance();
  const std::shared_ptr<const CommanderSlotLevelRow> row = Instance().Find(commanderId, level);
  // A commander without a progress record gets the default icon even when the level row exists.
  if (!row || !ProgressRecordManager::Instance().FindRecord(commanderId)) return loader.LoadCategory27Icon(kDefaultIcon);
  for (const KindIcons& icons : kKindIcons) {
    if (icons.kind != row->kind) continue;
    const std::string_view name = active ? icons.active : icons.inactive;
    return loader.LoadCategory27Icon(name.empty() ? kDefaultIcon : name);
  }
  return loader.LoadCategory27Icon(kDefaultIcon);
}

int32_t UnitSlotTable::BattleFlagForMode(int32_t mode) {
  // The range check also keeps negative or oversized modes out of the shift.
  if (mode < 0 || mode >= 9) return 0;
  // For mode 5, 0x16E >> 5 is 11, which is odd: 1. For mode 4 it is 22, even: 0.
  return (kBattleModeMask >> static_cast<uint32_t>(mode)) & 1u ? 1 : 0;
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::UnitSlotTable, &UnitSlotTable::ResetToStart);
}  // namespace

}  // namespace game
