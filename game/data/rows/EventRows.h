#pragma once
// The timed clan event's tables: its levels (cumulative point thresholds
// with a reward and the amounts of the three best places), its tasks, and
// the reward groups and entries the level reward's info lists.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct EventLevelRow {
  int32_t level = 0;      // 1, 2, ... in table order
  int32_t threshold = 0;  // cumulative points that complete the level
  int32_t rewardItemKey = 0;  // its decimal text keys the keyed item table
  std::string iconName;       // of icon category 14
  std::string furtherText;
  // The cells hold "text,amount"; the amount after the comma is kept.
  std::array<int32_t, 3> placeAmounts = {};

  static std::span<const TableColumn<EventLevelRow>> Columns();
};

class EventLevelTable : public KeyedTable<EventLevelRow, &EventLevelRow::level> {
 public:
  EventLevelTable();
  ~EventLevelTable() override;
};

struct EventTaskRow {
  int32_t id = 0;
  std::string nameKey;         // localized
  std::string descriptionKey;  // localized: {0} the description number
  std::string furtherText;
  int32_t furtherInt = 0;
  int32_t taskType = 0;  // 1 to 4 have an icon
  int32_t descriptionNumber = 0;
  int32_t shownValue = 0;
  int32_t lastInt = 0;

  static std::span<const TableColumn<EventTaskRow>> Columns();
};

class EventTaskTable : public KeyedTable<EventTaskRow, &EventTaskRow::id> {
 public:
  EventTaskTable();
  ~EventTaskTable() override;
};

// A reward group: the reward entry ids it gives.
struct RewardGroupRow {
  std::string group;
  std::vector<int32_t> entryIds;

  static std::span<const TableColumn<RewardGroupRow>> Columns();
};

class RewardGroupTable : public KeyedTable<RewardGroupRow, &RewardGroupRow::group> {
 public:
  RewardGroupTable();
  ~RewardGroupTable() override;
};

// One line of a reward entry; several lines may share an entry id.
struct RewardEntryRow {
  int32_t line = 0;
  int32_t id = 0;
  std::string itemKey;  // a key of the keyed item table
  int32_t firstAmount = 0;
  int32_t secondAmount = 0;

  static std::span<const TableColumn<RewardEntryRow>> Columns();
};

class RewardEntryTable : public KeyedTable<RewardEntryRow, &RewardEntryRow::line> {
 public:
  RewardEntryTable();
  ~RewardEntryTable() override;
};

// Instantiated once, in this header's .cpp.
extern template class KeyedTable<EventLevelRow, &EventLevelRow::level>;
extern template class KeyedTable<EventTaskRow, &EventTaskRow::id>;
extern template class KeyedTable<RewardGroupRow, &RewardGroupRow::group>;
extern template class KeyedTable<RewardEntryRow, &RewardEntryRow::line>;

}  // namespace game
