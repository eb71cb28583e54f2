#pragma once
// Which commander stands in each commander slot (a commander post, keyed by
// the building's data id), in two tables: the own base's and the visited
// base's (a base viewed, attacked or replayed). Own records are the roster's
// records where the roster holds the commander; visited records are the
// table's own. A slot may be a key with no record. Both tables start empty
// again when a different account signs in.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/text/OrderedMap.h"
#include "game/core/Fixed.h"
#include "game/models/ProgressRecord.h"
#include "game/models/AccountScope.h"

namespace game {

class CommanderSlotAssignRequest;

class CommanderSlotModel {
 public:
  using Table = engine::OrderedMap<int32_t, std::shared_ptr<ProgressRecord>>;
  using ItemValues = engine::OrderedMap<ItemStatType, Fixed>;
  static constexpr int32_t kMaxCommanderId = 16;
  static constexpr std::string_view kAnalyticsEvent = "commander_slot_assign";
  static constexpr std::string_view kAnalyticsKey = "commander";

  static CommanderSlotModel& Instance();
  static void ResetToStart();

  // Puts commander C (level L, variant V, item values H) into slot S of the
  // own table (own) or of the visited table. In the own table the record is
  // GetOrCreateRecord's (none for an id outside 1 to 16), its level kept and
  // its item values set; in the visited table a new record, none for
  // commander 0. A slot not yet a key is added, also with no record; a key
  // with no record to put is removed. With own and send both set the
  // assignment goes to the server.
  void Assign(int32_t slotId, int32_t commanderId, int32_t level, int32_t variant, bool own, bool send,
              const ItemValues& itemValues);
  std::shared_ptr<ProgressRecord> GetAssigned(int32_t slotId, bool own) const;
  // The first slot in table order that holds the commander, or -1.
  int32_t FindSlotOf(int32_t commanderId, bool own) const;
  void ClearTable(bool own);
  const Table& GetVisitedTable() const { return visited_; }
  const Table& GetOwnTable() const { return own_; }
  // For ids 1 to 16 the roster's record, or a new one of that id and level
  // when the roster has none; null for any other id.
  static std::shared_ptr<ProgressRecord> GetOrCreateRecord(int32_t commanderId, int32_t level);
  // 140025 with the slot and the commander; its reply changes nothing.
  static void SendAssignment(int32_t slotId, int32_t commanderId);
  static void OnAssignmentSent(CommanderSlotAssignRequest&) {}
  void LogTables() const;

 private:
  CommanderSlotModel() = default;
  Table& TableOf(bool own) { return own ? own_ : visited_; }
  const Table& TableOf(bool own) const { return own ? own_ : visited_; }

  Table own_;
  Table visited_;
  AccountScope account_;  // the account the tables belong to
};

}  // namespace game
