// What the base action bar reads of a building.

#include "game/base/Building.h"
#include "game/core/EnumCode.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/CatalogueObjectRow.h"
#include "game/data/rows/PlacedObjectRow.h"
#include "game/data/rows/SceneObjectRow.h"
#include "game/data/rows/BuildingKind.h"

namespace game {

namespace {

// The special objects' type ranges: placed objects, scene objects, then
// catalogue objects.
constexpr int32_t kFirstSpecialType = 701;
constexpr int32_t kLastPlacedType = 750;
constexpr int32_t kLastSceneType = 800;
constexpr int32_t kLastSpecialType = 999;
// Column 8 among a row's integer parameters (column 2 is parameter 0).
constexpr size_t kValueParam = 6;

}  // namespace

bool Building::IsRemovableType() const {
  return GetTypeId() >= kFirstSpecialType && GetTypeId() <= kLastSpecialType;
}

int32_t Building::GetRemovalValue() const {
  // The value column (8) of the object's row in the table of its type range:
  // the premium price the catalogue sells it for.
  const int32_t type = GetTypeId();
  GameDataRegistry& registry = GameDataRegistry::Instance();
  if (type >= kFirstSpecialType && type <= kLastPlacedType) {
    const auto row = registry.GetPlacedObjectRow(type);
    return row ? row->parameters[kValueParam] : 0;
  }
  if (type > kLastPlacedType && type <= kLastSceneType) {
    const auto row = registry.GetSceneObjectRow(type);
    return row ? row->parameters[kValueParam] : 0;
  }
  if (type > kLastSceneType && type <= kLastSpecialType) {
    const auto row = registry.GetCatalogueObjectRow(type);
    return row ? row->parameters[kValueParam] : 0;
  }
  return 0;
}

int32_t Building::GetRepairAmount() const {
  const auto row = GetCurrentLevelRow();
  return row ? row->cost.GetResource1() : 0;
}

}  // namespace game
