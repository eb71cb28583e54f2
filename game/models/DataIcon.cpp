/*
 * Finds the table row of a troop or commander by id and loads the icon it names, from category 3
 * for troops and category 5 for commanders. An id without a row gives a null pointer, which
 * callers must expect.
 */
#include "game/models/DataIcon.h"

#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/rows/TroopRow.h"

namespace game {

std::shared_ptr<engine::Texture> DataIcon::Load(int32_t troopId) {
  const auto row = GameDataRegistry::Instance().GetTroopRow(troopId);
  return row ? ResourceLoader::Instance().LoadCategory3Icon(row->iconName) : nullptr;
}

std::shared_ptr<engine::Texture> DataIcon::LoadCommanderIcon(int32_t commanderId) {
  const auto row = GameDataRegistry::Instance().GetCommanderRow(commanderId);
  return row ? ResourceLoader::Instance().LoadCategory5Icon(row->imageName) : nullptr;
}

}  // namespace game
