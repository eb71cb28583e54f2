#pragma once
// Texture names of unit skins by unit type and level (or another variant
// number), each a texture of resource bundle 21. Only the unit types that
// wear skins are kept; a (type, level) pair met again keeps its first name.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/text/OrderedMap.h"
#include "game/data/TableColumn.h"
#include "game/data/TableDefinition.h"

namespace game {

class UnitSkinTable : public TableDefinition {
 public:
  // The cells of one row.
  struct Cells {
    int32_t typeId = 0;
    int32_t level = 0;
    std::string name;
    static std::span<const TableColumn<Cells>> Columns();
  };

  UnitSkinTable();

  // Ids up to 18, 101, 200-202, 300, 302-310 and 400-402.
  static bool AcceptsType(int32_t typeId);
  // The row (its texture name) of the type's inner dictionary under the
  // level, by reference; null when either is missing.
  const std::string* FindRow(int32_t typeId, int32_t level) const;
  // The texture name, or none when the type or the level has none.
  std::optional<std::string> GetName(int32_t typeId, int32_t level) const;
  size_t rowCount() const override;

 protected:
  void ParseRows(const DataTable& reader) override;

 private:
  engine::OrderedMap<int32_t, engine::OrderedMap<int32_t, std::string>> names_;
};

}  // namespace game
