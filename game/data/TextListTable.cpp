/*
 * Fills the table from column 1, row 0 into a field of its own and later rows into a list.
 */
#include "game/data/TextListTable.h"

#include "game/data/ResourceNames.h"

namespace game {

TextListTable::TextListTable() : TableDefinition(std::string(ResourceNames::kTextListTable)) {}

void TextListTable::ParseRows(const DataTable& reader) {
  for (int32_t r = 0; r < reader.rowCount(); ++r) {
    const std::string& text = reader.GetString(r, 1);
    if (r == 0)
      first_ = text;
    else
      further_.push_back(text);
    ++rows_;
  }
}

}  // namespace game
