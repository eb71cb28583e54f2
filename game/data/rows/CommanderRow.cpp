/*
 * Maps a commander's table line to its row and answers text queries on it. The column list covers
 * columns 0 to 43, while AfterRead handles column 44, which a table may lack. The row holds a key
 * for its name, not the name itself, so GetName asks the string table on each call. The
 * alternative texts are stored in the row as lists, and a random one is drawn on request.
 */
#include "game/data/rows/CommanderRow.h"

#include "game/core/LocalizedStringTable.h"
#include "game/core/RandomService.h"

namespace game {
std::span<const TableColumn<CommanderRow>> CommanderRow::Columns() {
  using R = CommanderRow;
  // Column 23 is bound twice, as a float and as an integer kept in a float, so a change to its
  // position must be made in both entries.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),
      Col<&R::nameKey>(1),
      Col<&R::descriptionKey>(2),
      Col<&R::imageName>(3),
      Col<&R::column4>(4),
      Col<&R::rosterValue>(5),
      Col<&R::imageName2>(6),
      Col<&R::imageName3>(7),
      Col<&R::column8>(8),
      Col<&R::rankOffset>(9),
      ColAt<&R::slotValues, 0>(10),
      ColAt<&R::slotValues, 1>(11),
      ColAt<&R::slotValues, 2>(12),
      Col<&R::baseStat1>(13),
      Col<&R::baseStat2>(14),
      ColAt<&R::battleValues, 0>(15),
      ColAt<&R::battleValues, 1>(16),
      ColAt<&R::battleValues, 2>(17),
      ColAt<&R::battleValues, 3>(18),
      Col<&R::baseStat3, &TableCells::IntAsFloat>(19),
      Col<&R::baseStat4, &TableCells::IntAsFloat>(20),
      Col<&R::column21>(21),
      Col<&R::column22>(22),
      Col<&R::column23>(23),
      Col<&R::column23AsInt, &TableCells::IntAsFloat>(23),
      ColAt<&R::recordValues, 0>(24),
      ColAt<&R::recordValues, 1>(25),
      ColAt<&R::recordValues, 2>(26),
      ColAt<&R::recordValues, 3>(27),
      Col<&R::battleValue28>(28),
      Col<&R::levelTableName>(29),
      Col<&R::column30>(30),
      Col<&R::column31>(31),
      Col<&R::column32>(32),
      Col<&R::column33>(33),
      ColAt<&R::altTexts, 0>(34),
      ColAt<&R::altTexts, 1>(35),
      ColAt<&R::altTexts, 2>(36),
      ColAt<&R::altTexts, 3>(37),
      ColAt<&R::altTexts, 4>(38),
      ColAt<&R::altTexts, 5>(39),
      ColAt<&R::altTexts, 6>(40),
      Col<&R::column41>(41),
      Col<&R::column42>(42),
      Col<&R::column43>(43),
  };
  return columns;
}

void CommanderRow::AfterRead(const DataTable& table, int32_t row) {
  constexpr int32_t kRankBonusClassColumn = 44;
  // Columns count from 0, so column 44 exists only in a table of at least 45 columns; with 44 the
  // row keeps class 0.
  if (table.columnCount() <= kRankBonusClassColumn) return;
  const std::string& cell = table.GetString(row, kRankBonusClassColumn);
  // An empty cell also keeps class 0 and is not passed to GetInt.
  if (!cell.empty()) rankBonusClass = table.GetInt(row, kRankBonusClassColumn);
}

const std::string& CommanderRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }

std::optional<std::string> CommanderRow::GetRandomAltText(int32_t kind) const {
  // Kind 3 picks list 3 (column 37), while 0, 7 or a negative kind picks list 0 (column 34). A
  // situation whose own list is empty gives no text; it does not fall back to the general list.
  const std::vector<std::string>& texts = altTexts[kind >= 1 && kind <= 6 ? static_cast<size_t>(kind) : 0];
  if (texts.empty()) return std::nullopt;
  // Relies on RangeInt leaving out its upper bound: three texts need an index of 0, 1 or 2.
  return texts[static_cast<size_t>(RandomService::Instance().RangeInt(0, static_cast<int32_t>(texts.size())))];
}

CommanderTable::CommanderTable() : KeyedTable(std::string(ResourceNames::kCommanderTable)) {}
CommanderTable::~CommanderTable() = default;

template class KeyedTable<CommanderRow, &CommanderRow::id>;

}  // namespace game
