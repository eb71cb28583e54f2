#pragma once
// Commander definitions: texts, images, progression and battle values, the
// file of the commander's own level table and lists of alternative texts
// by situation.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

// How a commander is unlocked (column 31 of its row).
enum class CommanderUnlockKind : int32_t {
  ByLevel = 1,  // opens by itself at the row's main-building level when it costs nothing
  Offered = 3,  // bought; the roster's unlock discounts name commanders of this kind
  // ---- the unit detail window ----
  ByChapter = 0,  // opens with the campaign chapter its unlock value names
  ByEvent = 2,    // comes from an event; the list names no condition of its own
};

struct CommanderRow {
  int32_t id = 0;
  std::string nameKey;
  std::string descriptionKey;
  std::string imageName;  // also the icon (ProgressRecord::LoadIcon)
  std::string column4;    // the portrait's folder/name path (ProgressRecord::LoadPortrait)
  int32_t rosterValue = 0;  // read when the roster builds its records
  std::string imageName2;
  std::string imageName3;
  std::string column8;
  int32_t rankOffset = 0;  // added to a progress record's stored rank
  std::array<int32_t, 3> slotValues{};  // skill slots 0, 1, 2
  float baseStat1 = 0.0f;
  float baseStat2 = 0.0f;
  std::array<int32_t, 4> battleValues{};  // columns 15..18
  float baseStat3 = 0.0f;  // integer cells kept as floats
  float baseStat4 = 0.0f;
  float column21 = 0.0f;
  float column22 = 0.0f;
  float column23 = 0.0f;
  float column23AsInt = 0.0f;  // the same cell read as an integer
  std::array<int32_t, 4> recordValues{};  // columns 24..27
  float battleValue28 = 0.0f;
  std::string levelTableName;
  std::string column30;
  CommanderUnlockKind column31{};
  int32_t column32 = 0;
  std::vector<int32_t> column33;  // rank-up points, indexed by the current rank
  // Alternative texts: general (column 34), then situations 1..6 (35..40).
  std::array<std::vector<std::string>, 7> altTexts;
  int32_t column41 = 0;
  int32_t column42 = 0;
  int32_t column43 = 0;  // read by the unit detail window and the roster
  // Column 44, our own: the class of its rank bonuses (GetRankBonusRow); 0
  // where a table stops before it.
  int32_t rankBonusClass = 0;

  // The commander's growth statistics table.
  int32_t GrowthTableId() const { return column43; }

  const std::string& GetName() const;
  // A uniformly random text of the situation's list (kinds 1..6; any other
  // kind the general list); none when that list is empty.
  std::optional<std::string> GetRandomAltText(int32_t kind) const;

  static std::span<const TableColumn<CommanderRow>> Columns();
  void AfterRead(const DataTable& table, int32_t row);
};

class CommanderTable : public KeyedTable<CommanderRow, &CommanderRow::id> {
 public:
  CommanderTable();
  ~CommanderTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<CommanderRow, &CommanderRow::id>;

}  // namespace game
