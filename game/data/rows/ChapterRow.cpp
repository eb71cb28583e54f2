/*
 * Reads the campaign chapters and resolves their localized texts on request.
 */
#include "game/data/rows/ChapterRow.h"

#include "game/core/LocalizedStringTable.h"

namespace game {

std::span<const TableColumn<ChapterRow>> ChapterRow::Columns() {
  using R = ChapterRow;
  // The key is column 5, not column 0, so a lookup by the value of column 0 can miss or find
  // another chapter.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::column0>(0), Col<&R::nameKey>(1), Col<&R::textKey>(2), Col<&R::energyCost>(3), Col<&R::stageEntryCount>(4),
      Col<&R::id>(5),      Col<&R::column6>(6), Col<&R::column7>(7), Col<&R::column8>(8),
  };
  return columns;
}

// The row holds only keys; both texts are looked up at each call.
const std::string& ChapterRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }
const std::string& ChapterRow::GetText() const { return LocalizedStringTable::Instance().GetTextByKey(textKey); }

ChapterTable::ChapterTable() : KeyedTable(std::string(ResourceNames::kChapterTable)) {}
ChapterTable::~ChapterTable() = default;

template class KeyedTable<ChapterRow, &ChapterRow::id>;

}  // namespace game
