/*
 * Reads tutorial step rows, two of whose cells hold comma-separated numbers: ReadValues turns
 * column 1 into a list, and ReadStage turns column 4 into a chapter and a stage. The second and
 * third gates are not in the column list; AfterRead derives them from columns 6 and 7, so it has
 * to run once those are read.
 */
#include "game/data/rows/TutorialStepRow.h"

#include "engine/text/NumberText.h"

namespace game {
namespace {

// Gives at least one part even for an empty text, which is what lets ReadStage use parts[0]
// unchecked.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(',', start);
    parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

int32_t ParsePart(const std::string& part, int32_t row, int32_t column) {
  int32_t value = 0;
  if (!engine::TryParseInt32(part, value)) {
    throw TableParseError("cell (" + std::to_string(row) + ", " + std::to_string(column) + ") holds \"" + part +
                          "\", not an integer");
  }
  return value;
}

std::vector<int32_t> ReadValues(const DataTable& table, int32_t row, int32_t column) {
  std::vector<int32_t> values;
  for (const std::string& part : SplitAtCommas(table.GetString(row, column))) {
    // Skipped parts leave no gap, so an index into the result is not the position in the cell:
    // "5,,8" gives 5 and 8 at indexes 0 and 1.
    if (part.empty() || part == ResourceNames::kPlaceholderText) continue;
    values.push_back(ParsePart(part, row, column));
  }
  return values;
}

void ReadStage(TutorialStepRow& step, const DataTable& table, int32_t row, int32_t column) {
  const std::string& text = table.GetString(row, column);
  // A placeholder cell leaves chapter and stage untouched, at 0 in a new row.
  if (text == ResourceNames::kPlaceholderText) return;
  const std::vector<std::string> parts = SplitAtCommas(text);
  step.chapterId = ParsePart(parts[0], row, column);
  // The stage is optional where the chapter is not: "3,5" gives chapter 3 and stage 5, while "3,"
  // leaves the stage at 0.
  if (parts.size() > 1 && !parts[1].empty()) step.stageNumber = ParsePart(parts[1], row, column);
}

}  // namespace

std::span<const TableColumn<TutorialStepRow>> TutorialStepRow::Columns() {
  using R = TutorialStepRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),      Col<&R::values, &ReadValues>(1), Col<&R::column2>(2), Col<&R::column3>(3),
      {4, &ReadStage},     Col<&R::firstGate>(5),           Col<&R::column6>(6), Col<&R::column7>(7),
      Col<&R::column8>(8),
  };
  return columns;
}

TutorialStepTable::TutorialStepTable() : KeyedTable(std::string(ResourceNames::kTutorialStepTable)) {}
TutorialStepTable::~TutorialStepTable() = default;

template class KeyedTable<TutorialStepRow, &TutorialStepRow::id>;

}  // namespace game
