/*
 * Reads tutorial action rows, keyed by step and position. Column 11 is the one cell that does not
 * go straight into a field: ReadPair cuts up to two integers out of its text, and ParsePart
 * converts each or throws an error naming the cell.
 */
#include "game/data/rows/TutorialActionRow.h"

#include "engine/text/NumberText.h"

namespace game {
namespace {

int32_t ParsePart(const std::string& part, int32_t row, int32_t column) {
  int32_t value = 0;
  if (!engine::TryParseInt32(part, value)) {
    throw TableParseError("cell (" + std::to_string(row) + ", " + std::to_string(column) + ") holds \"" + part +
                          "\", not an integer");
  }
  return value;
}

// The first number must be there; the second only when its part is present and not empty.
void ReadPair(TutorialActionRow& action, const DataTable& table, int32_t row, int32_t column) {
  const std::string& text = table.GetString(row, column);
  const size_t comma = text.find(',');
  // Without a comma the length is npos, so substr takes the whole text.
  action.pairFirst = ParsePart(text.substr(0, comma), row, column);
  // With a single number, pairSecond keeps the value it had, 0 in a new row.
  if (comma == std::string::npos) return;
  const size_t end = text.find(',', comma + 1);
  // Anything from a second comma on is ignored: in "4,7,9" comma is 1 and end is 3, so one
  // character from index 2 is taken and pairSecond becomes 7.
  const std::string second = text.substr(comma + 1, end == std::string::npos ? end : end - comma - 1);
  if (!second.empty()) action.pairSecond = ParsePart(second, row, column);
}

}  // namespace

std::span<const TableColumn<TutorialActionRow>> TutorialActionRow::Columns() {
  using R = TutorialActionRow;
  // Column 12 is read after column 14.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::step>(0),      Col<&R::column1>(1),     Col<&R::column2>(2),    Col<&R::position>(3),
      Col<&R::flagValue>(4), Col<&R::firstText>(5),   Col<&R::secondText>(6), Col<&R::column7>(7),
      Col<&R::column8>(8),   Col<&R::column9>(9),     Col<&R::column10>(10),  {11, &ReadPair},
      Col<&R::iconName>(13), Col<&R::column14>(14),   Col<&R::flag12>(12),    Col<&R::pointerMode>(15),
      Col<&R::column16>(16), Col<&R::actionKind>(17),
  };
  return columns;
}

TutorialActionTable::TutorialActionTable() : KeyedTable(std::string(ResourceNames::kTutorialActionTable)) {}
TutorialActionTable::~TutorialActionTable() = default;

template class KeyedTable<TutorialActionRow, &TutorialActionRow::key>;

}  // namespace game
