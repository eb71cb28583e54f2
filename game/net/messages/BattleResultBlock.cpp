/*
 * Writes a battle's tallies and lists into a message's parameters. Each method adds its own group
 * of keys to the caller's ParamWriter, so the message picks the groups and their order by its
 * calls. Integer maps pass through IntMapParam and id lists through IntList before they are
 * wrapped as JSON.
 */
#include "game/net/messages/BattleResultBlock.h"

#include "game/net/keys/ProductionKeys.h"
#include "game/net/messages/ParamWriter.h"

namespace game {

void BattleResultBlock::WriteLootTaken(ParamWriter& params, const std::array<int32_t, 3>& loot) {
  params.Int(ProtocolKeys::kTallyA1, loot[0]).Int(ProtocolKeys::kTallyA2, loot[1]).Int(ProtocolKeys::kTallyA3, loot[2]);
}

// The array index fixes the key: pickups[3], the premium, goes under kTallyB4.
void BattleResultBlock::WritePickedUp(ParamWriter& params, const std::array<int32_t, 4>& pickups) {
  params.Int(ProtocolKeys::kTallyB1, pickups[0])
      .Int(ProtocolKeys::kTallyB2, pickups[1])
      .Int(ProtocolKeys::kTallyB3, pickups[2])
      .Int(ProtocolKeys::kTallyB4, pickups[3]);
}

void BattleResultBlock::WriteUnitsUsed(ParamWriter& params) const {
  params.Value(ProtocolKeys::kUnitsUsed, JsonData(IntMapParam(unitsUsed)))
      .Value(ProtocolKeys::kIdListE, JsonData(ParamWriter::IntList(commandersUsed)));
}

void BattleResultBlock::WriteSquads(ParamWriter& params) const {
  params.Value(ProtocolKeys::kCountsById, JsonData(IntMapParam(squadUnits)))
      .Value(ProtocolKeys::kSquadIds, JsonData(ParamWriter::IntList(squadCommanders)));
}

void BattleResultBlock::WriteDestroyed(ParamWriter& params) const {
  params.Value(ProtocolKeys::kIdListF, JsonData(ParamWriter::IntList(destroyedIds)))
      .Value(ProtocolKeys::kValuesById, JsonData(IntMapParam(producerLoot)));
}

}  // namespace game
