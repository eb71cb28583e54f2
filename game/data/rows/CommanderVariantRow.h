#pragma once
// The visual variants of the commanders, by commander and variant number;
// the row whose default mark is 0 names the commander's default variant.

#include <cstdint>
#include <span>
#include <string>

#include "game/data/ResourceNames.h"
#include "game/data/TableRows.h"

namespace game {

// Column 5 of a variant row: which of a slot level entry's two values the
// variant shows, as its battle marker and its statistic in the commander
// window (First: the entry's kind, else its value); a number no enumerator
// names shows no statistic.
enum class VariantStatGroup : int32_t { First = 1, Second = 2 };

struct CommanderVariantRow {
  int32_t variant = 0;
  int32_t commanderId = 0;
  std::string modelName;
  std::string imageName;  // ProgressRecord::LoadVariantImage
  std::string ringPrefabName;  // the unit ring under the commander's model
  VariantStatGroup markerKind{};
  int32_t column6 = 0;
  int32_t defaultMark = 0;  // 0: the commander's default variant
  int32_t column8 = 0;
  std::string column9;
  std::string column10;
  std::string column11;
  std::string column12;
  int32_t column13 = 0;  // read by the unit window

  static std::span<const TableColumn<CommanderVariantRow>> Columns();
};

// A (commander, variant) pair met again keeps its first row; a second
// default for one commander stops the parse.
class CommanderVariantTable : public TwoLevelTable<CommanderVariantRow, &CommanderVariantRow::commanderId,
                                                   &CommanderVariantRow::variant, DuplicateKeys::KeepFirst> {
 public:
  CommanderVariantTable();
  ~CommanderVariantTable() override;

  // The default variant number, 0 when the commander has none.
  int32_t GetDefaultVariant(int32_t commanderId) const;

 protected:
  void OnRowStored(const RowPtr& row, int32_t rowIndex) override;

 private:
  engine::OrderedMap<int32_t, int32_t> defaults_;
};

// Instantiated once, in this row's .cpp.
extern template class TwoLevelTable<CommanderVariantRow, &CommanderVariantRow::commanderId, &CommanderVariantRow::variant, DuplicateKeys::KeepFirst>;

}  // namespace game
