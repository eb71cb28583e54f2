#pragma once
// The battle settings file: key/value rows whose 34 fixed keys overwrite
// class-wide settings of the battle (BattleSettingsValues: hit and critical
// rules, sensor bands, path grid values, unit values). The table keeps
// nothing itself. A key
// missing or a value that does not parse stops the load at that key: the
// keys before it hold the file's values, this one and the later ones keep
// what they held.

#include <cstddef>
#include <string>

#include "game/data/TableDefinition.h"

namespace game {

class BattleSettingsTable : public TableDefinition {
 public:
  static constexpr const char* kTableName = "battle_settings";
  // The key texts in parse order (key n at index n - 1).
  static const char* const kKeys[34];

  BattleSettingsTable() : TableDefinition(kTableName) {}
  size_t rowCount() const override { return rows_; }

 protected:
  void ParseRows(const DataTable& reader) override;

 private:
  size_t rows_ = 0;
};

}  // namespace game
