#pragma once
// The tallies an attack's phase report and a clan war attack's result carry
// since the previous report: the loot taken, the deployments (by hand and
// from the squads), the destroyed buildings' ids, the loot of producing
// buildings and the pickups. Each message writes the parts it sends, each
// part under the same keys, in the message's own order.

#include <array>
#include <cstdint>
#include <vector>

#include "game/net/messages/ReplyLists.h"

namespace game {

class ParamWriter;

struct BattleResultBlock {
  // tally_a1..a3: resources 1 to 3 taken since the last report.
  std::array<int32_t, 3> lootTaken{};
  // tally_b1..b4: resources 1 to 3 and premium picked up since the last report.
  std::array<int32_t, 4> pickedUp{};
  // units_used and ids_e: unit types and commanders deployed by hand.
  IntMap unitsUsed;
  std::vector<int32_t> commandersUsed;
  // counts_by_id and squad_ids: what the squads deployed.
  IntMap squadUnits;
  std::vector<int32_t> squadCommanders;
  // ids_f: the destroyed buildings the flow lists by id.
  std::vector<int32_t> destroyedIds;
  // values_by_id: the loot taken from each producing building.
  IntMap producerLoot;

  void WriteLootTaken(ParamWriter& params) const { WriteLootTaken(params, lootTaken); }
  void WritePickedUp(ParamWriter& params) const { WritePickedUp(params, pickedUp); }
  void WriteUnitsUsed(ParamWriter& params) const;
  void WriteSquads(ParamWriter& params) const;
  void WriteDestroyed(ParamWriter& params) const;
  // The campaign's report sends the same two tallies beside its own lists.
  static void WriteLootTaken(ParamWriter& params, const std::array<int32_t, 3>& loot);
  static void WritePickedUp(ParamWriter& params, const std::array<int32_t, 4>& pickups);
};

}  // namespace game
