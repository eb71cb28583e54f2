#pragma once
// The marks fallen units leave on a base: the own base's marks, which a tap
// collects for resources, and the marks of the base that is the current
// battlefield, which grow as attacking units fall and go back with the
// battle's result. It spawns the mark objects, keeps the battlefield's free
// cells (each as x * 10000 + y) and claims one for every new mark.
//
// A lazily created singleton for the process. It belongs to the signed-in
// account: when the account's user id changes it starts over, while a new
// sign-in of the same account keeps what it holds.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/models/PlacedUnitRecord.h"
#include "game/models/AccountScope.h"

namespace game {

class BattleUnit;
class WalletReplyRequest;

class UnitPlacementModel {
 public:
  static constexpr int32_t kCellRowFactor = 10000;
  // pendingFlags bit: the wallet report of a collection is in flight.
  static constexpr int32_t kWalletReportPending = 1;
  static constexpr std::string_view kLargeMarkPrefab = "placed_unit_mark_large";
  static constexpr std::string_view kSmallMarkPrefab = "placed_unit_mark_small";
  // The scene layer the marks are drawn on.
  static constexpr int32_t kMarkLayer = 10;
  static constexpr int32_t kResource1Sound = 86;
  static constexpr int32_t kResource2Sound = 87;
  static constexpr std::string_view kCollectEvent1 = "placed_units_collect_resource1";
  static constexpr std::string_view kCollectEvent2 = "placed_units_collect_resource2";
  static constexpr std::string_view kCollectCategory = "base";

  // The singleton; a changed signed-in user id puts it back into its
  // initial state first.
  static UnitPlacementModel& Instance();
  static void ResetToStart();

  static int32_t CellKey(int32_t x, int32_t y);
  // "type|battleId|x|y" (further pieces are ignored); none for a text with
  // fewer than four pieces or a piece that is not a 32-bit decimal integer.
  static std::optional<PlacedUnitRecord> ParseRecord(std::string_view text);
  // Replaces the own (own true) or the visited list with the records of the
  // texts, in order. The first text that does not read ends the load: it
  // stores nothing, the records before it stay.
  void LoadRecords(const std::vector<std::string>& texts, bool own);
  // Spawns a mark for every record of the list; for the visited list the
  // free cells of the battlefield are rebuilt from the layout afterwards.
  void SpawnAll(bool own);
  void ClearVisited();
  // A fallen attacker leaves a mark on a free cell at or next to where it
  // fell; none when none is free.
  void AddFallenUnit(const BattleUnit& unit);
  // Keeps the record's cell when free, else moves it one step right, left,
  // up or down to the first free one; takes that cell out of the free set.
  // False, the record unchanged, when none of the five is free.
  bool ClaimCell(PlacedUnitRecord& record);
  // Collects every mark of the own base: effects, the cells freed, the
  // resources added and reported, the sounds and analytics. Ignored while a
  // report is in flight or when no mark is shown.
  void CollectAll();
  // The two resources a mark of the unit type gives (0 without a troop row).
  static void GetRewardAmounts(const PlacedUnitRecord& record, int32_t& amount1, int32_t& amount2);
  // Lanes 2 and 3 and the types 400 to 402 leave the large mark.
  static bool IsLargeMark(int32_t unitType);
  // The cell centre plus a small offset from the record's numbers, so marks
  // of neighbouring cells do not line up.
  static engine::Vector3 MarkPosition(const PlacedUnitRecord& record);
  // The reply of the collection's wallet report: the server's amounts win
  // when they differ; the report is no longer in flight.
  void OnWalletReport(const WalletReplyRequest& reply);

  int32_t pendingFlags = 0;
  std::vector<PlacedUnitRecord> ownRecords;
  // The battlefield's marks, with those added in the running battle.
  std::vector<PlacedUnitRecord> visitedRecords;
  std::set<int32_t> freeCells;

 private:
  UnitPlacementModel() = default;
  void Clear();
  void SpawnObject(const PlacedUnitRecord& record);

  AccountScope account_;  // the account the records belong to
};

}  // namespace game
