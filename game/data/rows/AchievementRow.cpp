/*
 * Reads achievements into a dictionary by id. Plain cells go through the column list and the
 * requirement cell is decoded as JSON in AfterRead, which names the id in its messages and so
 * needs the listed columns filled first. Texts are looked up by key at each call, not stored in
 * the row.
 */
#include "game/data/rows/AchievementRow.h"

#include "engine/text/NumberText.h"
#include "game/core/DebugLog.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"
#include "game/json/JsonCodec.h"

namespace game {
namespace {

constexpr int32_t kRequirementColumn = 6;

int32_t RequirementKind(const std::string& text) {
  for (const auto& [kindText, kind] : AchievementRow::kRequirementKinds) {
    if (text == kindText) return kind;
  }
  // 0 marks an unknown text; the listed kinds start at 1.
  return 0;
}

// A count written as decimal text (a plain JSON number is taken too).
int32_t RequirementCount(const JsonData& value, int32_t id) {
  int32_t count = 0;
  if (value.IsInt()) {
    const int64_t number = value.Get<int64_t>();
    // A number beyond 32 bits, such as 2147483648, falls through to the throw below.
    if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int32_t>(number);
  } else if (value.IsString() && engine::TryParseInt32(value.Get<std::string>(), count)) {
    return count;
  }
  throw TableParseError("achievement " + std::to_string(id) + ": a requirement count that is not a decimal integer");
}

}  // namespace

std::span<const TableColumn<AchievementRow>> AchievementRow::Columns() {
  using R = AchievementRow;
  // Column 6 is missing here because AfterRead decodes it.
  static constexpr TableColumn<R> columns[] = {
      Col<&R::id>(0),   Col<&R::nameKey>(1),     Col<&R::descriptionKey>(2), Col<&R::iconName>(3),
      Col<&R::kind>(4), Col<&R::targetCount>(5), Col<&R::platformId>(14),
  };
  return columns;
}

void AchievementRow::AfterRead(const DataTable& table, int32_t row) {
  JsonData cell;
  try {
    cell = JsonCodec::Deserialize(table.GetString(row, kRequirementColumn));
  } catch (const JsonReadError& error) {
    throw TableParseError("achievement " + std::to_string(id) + ": the requirements are not JSON: " + error.what());
  }
  const auto diagnostic = [this] {
    DebugLog::Info("Achievement " + std::to_string(id) + ": requirements are not a list of kind and count objects");
  };
  // Valid JSON of the wrong shape is only logged, so the row survives, unlike text that is not
  // JSON at all.
  if (!cell.IsList()) return diagnostic();
  for (const JsonData& element : cell.Get<JsonList>()) {
    const JsonObject* object = element.IsObject() ? &element.Get<JsonObject>() : nullptr;
    const JsonData* kindText = object ? object->find(kRequirementKindKey) : nullptr;
    const JsonData* count = object ? object->find(kRequirementCountKey) : nullptr;
    // Ends the whole list, not just this element: later requirements are not read.
    if (!kindText || !count) return diagnostic();
    const int32_t requirementKind = kindText->IsString() ? RequirementKind(kindText->Get<std::string>()) : 0;
    // Skipped before the count is read, so a malformed count beside an unknown kind does not
    // throw.
    if (requirementKind == 0) continue;
    // A kind listed twice keeps its last count: "battle" with 3 and then 5 leaves kind 2 at 5.
    requirements.insert_or_assign(requirementKind, RequirementCount(*count, id));
  }
}

const std::string& AchievementRow::GetName() const { return LocalizedStringTable::Instance().GetTextByKey(nameKey); }
const std::string& AchievementRow::GetDescription() const {
  return LocalizedStringTable::Instance().GetTextByKey(descriptionKey);
}

AchievementTable::AchievementTable() : TableDefinition(std::string(ResourceNames::kAchievementTable)) {}

void AchievementTable::ParseRows(const DataTable& reader) {
  ForEachTableRow<AchievementRow>(reader, [this](std::shared_ptr<AchievementRow> row, int32_t r) {
    // Comes before the repeat check, so this id may occur in several rows.
    if (row->id == AchievementRow::kSkippedId) return;
    if (rows_.contains(row->id)) throw RepeatedKeyError(r);
    // Copied out first because argument evaluation order is unspecified: the move could empty the
    // pointer before its id is read.
    const int32_t id = row->id;
    rows_.insert_or_assign(id, RowPtr(std::move(row)));
  });
}

}  // namespace game
