/*
 * Reads unit type rows and answers text look-ups and training times from them. Columns() maps cell
 * 0 and cells 2 to 34 to fields. AfterRead then fills the maps by level from cells 35 to 37, and
 * needs id to be set by then, since id decides whether those cells are read.
 */
#include "game/data/rows/TroopRow.h"

#include <algorithm>

#include "engine/text/NumberText.h"
#include "game/core/LocalizedStringTable.h"

namespace game {
namespace {

// Empty parts are kept, so the result has at least one entry: "1,,3" gives three parts, and an
// empty text gives one empty part.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Numbers the integers of a cell from 1 and leaves the final one in last: "10,20,30" stores 10, 20
// and 30 under levels 1 to 3 and sets last to 30. When a part fails to parse, the values before it
// are already stored.
void ReadLevelValues(const DataTable& table, int32_t row, int32_t column, engine::OrderedMap<int32_t, int32_t>& values,
                     int32_t& last) {
  int32_t level = 0;
  for (const std::string& part : SplitAt(table.GetString(row, column), ',')) {
    int32_t value = 0;
    if (!engine::TryParseInt32(part, value)) {
      throw TableParseError("column " + std::to_string(column) + " holds a part that is not an integer");
    }
    values.insert_or_assign(++level, value);
    last = value;
  }
}

}  // namespace

std::span<const TableColumn<TroopRow>> TroopRow::Columns() {
  using R = TroopRow;
  // Columns 7 to 19 in the order the original reader took them.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),
      Col<&R::nameKey>(2),
      Col<&R::iconName>(3),
      Col<&R::portraitName>(4),
      Col<&R::plainName>(5),
      Col<&R::secondTextKey>(6),
      Col<&R::armySpace>(7),
      Col<&R::baseIntStat>(9),
      Col<&R::secondBaseIntStat>(11),
      Col<&R::baseValueA>(8),
      Col<&R::baseValueB>(10),
      Col<&R::column12>(12),
      Col<&R::column13>(13),
      Col<&R::trainingSeconds>(14),
      Col<&R::typeFlag>(15),
      Col<&R::trainingBuildingType>(17),
      Col<&R::grade>(16),
      Col<&R::column18>(18),
      Col<&R::column19>(19),
      Col<&R::baseDecimalStat>(20),
      Col<&R::baseSecondaryStat>(21),
      Col<&R::column22>(22),
      Col<&R::column23>(23),
      Col<&R::column24>(24),
      Col<&R::column25>(25),
      Col<&R::column26>(26),
      Col<&R::column27>(27),
      Col<&R::stageValue1>(28),
      Col<&R::stageValue2>(29),
      Col<&R::stageScaledValue>(30),
      Col<&R::column31>(31),
      Col<&R::column32>(32),
      Col<&R::column33>(33),
      Col<&R::thirdTextKey>(34),
  };
  return columns;
}

void TroopRow::AfterRead(const DataTable& table, int32_t row) {
  if (!HasLevelColumns(id)) return;
  ReadLevelValues(table, row, 35, levelValues1, lastLevelValue1);
  ReadLevelValues(table, row, 36, levelValues2, lastLevelValue2);
  int32_t level = 0;
  // Levels are cut at '|' first, then the texts of each level at ',': "a,b|c" gives level 1 two
  // texts and level 2 one. An empty cell still creates level 1, holding a single empty string.
  for (const std::string& piece : SplitAt(table.GetString(row, 37), '|')) {
    levelTexts.insert_or_assign(++level, SplitAt(piece, ','));
  }
}

const std::string& TroopRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }
const std::string& TroopRow::GetText() const { return LocalizedStringTable::Instance().GetTextByKey(secondTextKey); }

std::optional<std::string> TroopRow::GetThirdText() const {
  if (thirdTextKey == ResourceNames::kPlaceholderText) return std::nullopt;
  return LocalizedStringTable::Instance().GetTextByKey(thirdTextKey);
}

int32_t TroopRow::GetTrainingSeconds(int32_t bonusPercent) const {
  // The sum is made in 64 bits, so a bonus near the int32 limit cannot overflow.
  const int64_t divisor = 100 + static_cast<int64_t>(bonusPercent);
  // A bonus of -100 or less has no meaning; the time stays as it is.
  if (divisor <= 0) return trainingSeconds;
  const int64_t scaled = static_cast<int64_t>(trainingSeconds) * 100;
  int64_t seconds = scaled / divisor;
  // For 100 seconds and a bonus of 30, 10000 / 130 truncates to 76; 76 x 130 is 9880, below 10000,
  // so the result becomes 77.
  if (seconds * divisor < scaled) ++seconds;  // division truncates: round up
  // A negative bonus lengthens the time, at -99 by a factor of 100, which can leave the int32
  // range; the clamp keeps the narrowing from wrapping.
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}

TroopTable::TroopTable() : KeyedTable(std::string(ResourceNames::kTroopTable)) {}
TroopTable::~TroopTable() = default;

template class KeyedTable<TroopRow, &TroopRow::id>;

}  // namespace game
