#pragma once
// Bonus values by bonus group, for the player's own side and for the
// opponent of the current battle. The server sends three lists of bonus
// sources per player; every effect of a source names an effect type whose
// table row gives its bonus group, and the values are summed per group.
// Unit statistics, production and building rules read a group's sum as a
// percentage; both sides' sums also go into the battle's count tables, which
// the battle report records.
//
// Between a reset and its reply a side has no table and every getter gives 0.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/messages/exchange/InventoryCountsRequest.h"

namespace game {

class PlacedBuilding;

class InventoryCounts {
 public:
  using Table = engine::OrderedMap<int32_t, int32_t>;

  static InventoryCounts& Instance();
  static void ResetToStart();

  // Drops the own source and table, then asks for them again (370004).
  void ResetAndRequest();
  // Drops the opponent's source, table and entry ids, then asks for them (370005).
  void RequestOpponent(const std::string& playerId);
  // Drops the opponent's source, table and entry ids (a battle ended).
  void ClearOtherPlayer() {
    opponentSource_.reset();
    opponentTable_.reset();
    opponentEntryIds_.clear();
  }
  // The replies: keep the record, sum it into a fresh table and write the
  // side's battle count table (groups 1 to 5 and 11 to 15 always present).
  void ApplyOwn(BonusSourceRecord record);
  void ApplyOpponent(BonusSourceRecord record);

  int32_t GetValue(bool own, int32_t group) const;
  int32_t GetOwnValue(int32_t group) const { return GetValue(true, group); }
  int32_t GetValue4() const { return GetOwnValue(4); }
  int32_t GetValue5() const { return GetOwnValue(5); }
  int32_t GetValue15() const { return GetOwnValue(15); }
  int32_t GetValue24() const { return GetOwnValue(24); }
  int32_t GetValue25() const { return GetOwnValue(25); }
  // The own value of a resource building's production group: type 9 group
  // 21, 10 group 22, 60 group 23, any other type group 0.
  int32_t GetProductionBonus(const PlacedBuilding* building) const;

  // A recorded battle's tables, replayed.
  void SetOwnTable(const Table& table) { ownTable_ = table; }
  void SetOpponentTable(const Table& table) { opponentTable_ = table; }

  const std::optional<BonusSourceRecord>& ownSource() const { return ownSource_; }
  const std::optional<BonusSourceRecord>& opponentSource() const { return opponentSource_; }
  const std::vector<int32_t>& opponentEntryIds() const { return opponentEntryIds_; }
  const std::optional<Table>& ownTable() const { return ownTable_; }
  const std::optional<Table>& opponentTable() const { return opponentTable_; }

 private:
  InventoryCounts() = default;
  static Table Sum(const BonusSourceRecord& record);
  static Table BattleTable(const Table& sums);

  std::optional<BonusSourceRecord> opponentSource_;
  std::optional<BonusSourceRecord> ownSource_;
  std::vector<int32_t> opponentEntryIds_;
  std::optional<Table> ownTable_;
  std::optional<Table> opponentTable_;
};

}  // namespace game
