/*
 * Binds the cells of the clan event's four tables to their rows and compiles the tables. Levels
 * and tasks stand alone, while a reward group lists ids that are matched against the reward
 * entries. Most cells are read straight into their field; the place amounts of a level pass
 * through a helper that drops the text before the comma.
 */
#include "game/data/rows/EventRows.h"

namespace game {
namespace {

// "text,amount": the number after the comma (0 without one).
int32_t AmountAfterComma(const DataTable& t, int32_t r, int32_t c) {
  const std::string cell = t.GetString(r, c);
  const size_t comma = cell.find(',');
  // Without this exit, npos + 1 would wrap to 0 and the whole cell would be parsed as the amount.
  if (comma == std::string::npos) return 0;
  // Only the first comma separates text from amount: "a,250,7" leaves "250,7", and 250 is
  // returned.
  const std::vector<int32_t> amount = TableText::SplitInts(cell.substr(comma + 1), ',');
  // Calling front() on an empty vector is undefined, so an empty list gives 0.
  return amount.empty() ? 0 : amount.front();
}

}  // namespace

std::span<const TableColumn<EventLevelRow>> EventLevelRow::Columns() {
  using R = EventLevelRow;
  // Columns 5 to 7 name AmountAfterComma as their reader, because these cells hold text as well as
  // a number.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::level>(0),       Col<&R::threshold>(1),   Col<&R::rewardItemKey>(2),
      Col<&R::iconName>(3),    Col<&R::furtherText>(4), ColAt<&R::placeAmounts, 0, &AmountAfterComma>(5),
      ColAt<&R::placeAmounts, 1, &AmountAfterComma>(6), ColAt<&R::placeAmounts, 2, &AmountAfterComma>(7),
  };
  return columns;
}

std::span<const TableColumn<EventTaskRow>> EventTaskRow::Columns() {
  using R = EventTaskRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),       Col<&R::nameKey>(1),           Col<&R::descriptionKey>(2),
      Col<&R::furtherText>(3), Col<&R::furtherInt>(4),     Col<&R::taskType>(5),
      Col<&R::descriptionNumber>(6), Col<&R::shownValue>(7), Col<&R::lastInt>(8),
  };
  return columns;
}

std::span<const TableColumn<RewardGroupRow>> RewardGroupRow::Columns() {
  using R = RewardGroupRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::group>(0), Col<&R::entryIds>(1)};
  return columns;
}

std::span<const TableColumn<RewardEntryRow>> RewardEntryRow::Columns() {
  using R = RewardEntryRow;
  static constexpr TableColumn<R> columns[] = {Col<&R::line>(0), Col<&R::id>(1), Col<&R::itemKey>(2),
                                               Col<&R::firstAmount>(3), Col<&R::secondAmount>(4)};
  return columns;
}

EventLevelTable::EventLevelTable() : KeyedTable(std::string(ResourceNames::kEventLevelTable)) {}
EventLevelTable::~EventLevelTable() = default;
EventTaskTable::EventTaskTable() : KeyedTable(std::string(ResourceNames::kEventTaskTable)) {}
EventTaskTable::~EventTaskTable() = default;
RewardGroupTable::RewardGroupTable() : KeyedTable(std::string(ResourceNames::kRewardGroupTable)) {}
RewardGroupTable::~RewardGroupTable() = default;
RewardEntryTable::RewardEntryTable() : KeyedTable(std::string(ResourceNames::kRewardEntryTable)) {}
RewardEntryTable::~RewardEntryTable() = default;

template class KeyedTable<EventLevelRow, &EventLevelRow::level>;
template class KeyedTable<EventTaskRow, &EventTaskRow::id>;
template class KeyedTable<RewardGroupRow, &RewardGroupRow::group>;
// Lines may share an id, so the line number is the key. Find therefore takes a line; collecting a
// group's entries means comparing the id of the rows.
template class KeyedTable<RewardEntryRow, &RewardEntryRow::line>;

}  // namespace game
