/*
 * Maps kind texts to columns and returns their localized title and description, with a fixed
 * fallback for texts too short to show.
 */
#include "game/data/rows/KindTextRow.h"

#include "engine/text/Utf16.h"
#include "game/core/LocalizedStringTable.h"

namespace game {

std::span<const TableColumn<KindTextRow>> KindTextRow::Columns() {
  using R = KindTextRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0), Col<&R::column1>(1), Col<&R::titleKey>(2), Col<&R::column3>(3), Col<&R::descriptionKey>(4),
  };
  return columns;
}

namespace {

// Length is counted in UTF-16 units, not bytes: "é" is two bytes in UTF-8 but one unit, so it
// gives the fallback, while "OK" is kept. The result is a new string, since the fallback is not
// stored as one.
std::string WithFallback(const std::string& text, std::string_view fallback) {
  return engine::Utf16Length(text) >= 2 ? text : std::string(fallback);
}

}  // namespace

std::string KindTextRow::GetTitle() const {
  return WithFallback(LocalizedStringTable::Instance().GetTextByKey(titleKey), kTitleFallback);
}

std::string KindTextRow::GetDescription() const {
  return WithFallback(LocalizedStringTable::Instance().GetTextByKey(descriptionKey), kDescriptionFallback);
}

KindTextTable::KindTextTable() : KeyedTable(std::string(ResourceNames::kKindTextTable)) {}
KindTextTable::~KindTextTable() = default;

template class KeyedTable<KindTextRow, &KindTextRow::id>;

}  // namespace game
