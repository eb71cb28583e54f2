#pragma once
// Display texts by kind of timed entry or reward.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace game {

struct KindTextRow {
  // Shown when the localized text is shorter than 2 characters.
  static constexpr std::string_view kTitleFallback = "???";
  static constexpr std::string_view kDescriptionFallback = "...";

  int32_t id = 0;
  int32_t column1 = 0;
  std::string titleKey;  // localized
  std::string column3;
  std::string descriptionKey;  // localized

  std::string GetTitle() const;
  std::string GetDescription() const;
  static std::span<const TableColumn<KindTextRow>> Columns();
};

class KindTextTable : public KeyedTable<KindTextRow, &KindTextRow::id> {
 public:
  KindTextTable();
  ~KindTextTable() override;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<KindTextRow, &KindTextRow::id>;

}  // namespace game
