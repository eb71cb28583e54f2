/*
 * Binds the six level columns and turns the stored title key and icon name into a text and a
 * texture on request. The table is keyed by level, while OnRowStored tracks the maximum as rows
 * arrive.
 */
#include "game/data/rows/PlayerLevelRow.h"

#include "engine/media/Texture.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/ResourceLoader.h"

namespace game {

std::span<const TableColumn<PlayerLevelRow>> PlayerLevelRow::Columns() {
  using R = PlayerLevelRow;
  static constexpr TableColumn<R> columns[] = {
      Col<&R::level>(0),    Col<&R::experience>(1), Col<&R::titleKey>(2),
      Col<&R::iconName>(3), Col<&R::column4>(4),    Col<&R::listMark>(5),
  };
  return columns;
}

const std::string& PlayerLevelRow::GetTitle() const { return LocalizedStringTable::Instance().GetTextByKey(titleKey); }

// The row keeps no texture itself; each call goes to the resource loader.
std::shared_ptr<engine::Texture> PlayerLevelRow::LoadIcon() const {
  return ResourceLoader::Instance().LoadCategory9Icon(iconName);
}

PlayerLevelTable::PlayerLevelTable() : KeyedTable(std::string(ResourceNames::kPlayerLevelTable)) {}
PlayerLevelTable::~PlayerLevelTable() = default;

template class KeyedTable<PlayerLevelRow, &PlayerLevelRow::level>;

}  // namespace game
