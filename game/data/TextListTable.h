#pragma once
// Texts taken from column 1 of the rows: the first row's text, and the
// texts of all later rows in file order (repeats kept).

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/TableDefinition.h"

namespace game {

class TextListTable : public TableDefinition {
 public:
  TextListTable();

  // The empty text when the table has no rows.
  const std::string& firstText() const { return first_; }
  const std::vector<std::string>& furtherTexts() const { return further_; }
  size_t rowCount() const override { return rows_; }

 protected:
  void ParseRows(const DataTable& reader) override;

 private:
  std::string first_;
  std::vector<std::string> further_;
  size_t rows_ = 0;
};

}  // namespace game
