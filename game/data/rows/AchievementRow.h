#pragma once
// Achievements: texts, icon, kind, target count, the progress requirements
// they count (a JSON list of kind and count) and the platform's identifier.
// The row of id 10000 is left out.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/text/OrderedMap.h"
#include "game/data/TableColumn.h"
#include "game/data/TableDefinition.h"

namespace game {

struct AchievementRow {
  static constexpr int32_t kSkippedId = 10000;
  // Keys of a requirement object.
  static constexpr std::string_view kRequirementKindKey = "kind";
  static constexpr std::string_view kRequirementCountKey = "count";
  // The requirement kind texts and their kinds, in the order they are tested.
  static constexpr std::pair<std::string_view, int32_t> kRequirementKinds[6] = {
      {"battle", 2}, {"build", 1}, {"train", 3}, {"upgrade", 4}, {"collect", 5}, {"clan", 6}};

  int32_t id = 0;
  std::string nameKey;                                // localized
  std::string descriptionKey;                         // localized
  std::string iconName;                               // ResourceLoader::LoadCategory20SuffixedIcon
  int32_t kind = 0;                                   // kind 1 adds progress apart from the others
  int32_t targetCount = 0;                            // progress that reaches it is 100 percent
  engine::OrderedMap<int32_t, int32_t> requirements;  // kind (1..6) to count
  std::string platformId;                             // the platform achievement service's identifier

  const std::string& GetName() const;
  const std::string& GetDescription() const;

  // Reads the requirement cell; a count that is not a decimal integer
  // throws TableParseError, a cell of another shape keeps what was read
  // before it and logs.
  void AfterRead(const DataTable& table, int32_t row);
  static std::span<const TableColumn<AchievementRow>> Columns();
};

class AchievementTable : public TableDefinition {
 public:
  using RowPtr = std::shared_ptr<const AchievementRow>;

  AchievementTable();

  RowPtr Find(int32_t id) const {
    const RowPtr* row = rows_.find(id);
    return row ? *row : nullptr;
  }
  const engine::OrderedMap<int32_t, RowPtr>& rows() const { return rows_; }
  size_t rowCount() const override { return rows_.size(); }

 protected:
  void ParseRows(const DataTable& reader) override;

 private:
  engine::OrderedMap<int32_t, RowPtr> rows_;
};

}  // namespace game
