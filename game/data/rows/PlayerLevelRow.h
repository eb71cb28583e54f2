#pragma once
// Player levels: the experience each level needs, its title and icon. The
// table keeps the largest level read.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "game/data/KeyedTable.h"
#include "game/data/ResourceNames.h"

namespace engine {
class Texture;
}

namespace game {

struct PlayerLevelRow {
  int32_t level = 0;
  int32_t experience = 0;  // needed to reach this level
  std::string titleKey;    // localized title
  std::string iconName;
  std::string column4;
  int32_t listMark = 0;  // 1: listed by the player-level window from level 121 on

  // Reaching this level grants a profile picture.
  bool HasPicture() const { return listMark == 1; }

  const std::string& GetTitle() const;
  std::shared_ptr<engine::Texture> LoadIcon() const;
  static std::span<const TableColumn<PlayerLevelRow>> Columns();
};

class PlayerLevelTable : public KeyedTable<PlayerLevelRow, &PlayerLevelRow::level> {
 public:
  PlayerLevelTable();
  ~PlayerLevelTable() override;
  int32_t maxLevel() const { return maxLevel_; }

 protected:
  void OnRowStored(const RowPtr& row) override { maxLevel_ = std::max(maxLevel_, row->level); }

 private:
  int32_t maxLevel_ = 0;
};

// Instantiated once, in this row's .cpp.
extern template class KeyedTable<PlayerLevelRow, &PlayerLevelRow::level>;

}  // namespace game
