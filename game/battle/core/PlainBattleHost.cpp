/*
 * Answers the aura lookups from containers that callers fill on the host; the shared instance
 * keeps its entries from one battle to the next.
 */
#include "game/battle/core/PlainBattleHost.h"

#include "game/battle/core/AuraBuff.h"

namespace game {

PlainBattleHost& PlainBattleHost::Instance() {
  static PlainBattleHost host;
  return host;
}

std::shared_ptr<const AuraSlotEntry> PlainBattleHost::CommanderSlotEntry(int32_t commanderId, int32_t level) const {
  const auto it = auraSlots.find({commanderId, level});
  // A pair without an entry gives null.
  return it != auraSlots.end() ? it->second : nullptr;
}

bool PlainBattleHost::HasCommanderRecord(int32_t commanderId) const { return commanderRecords.contains(commanderId); }

}  // namespace game
