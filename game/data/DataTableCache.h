#pragma once
// The building level tables already read: one per building type, and the one
// table of types 100 to 114. They are not the registry's own and outlive a
// registry reset, which drops all but those of types 29 and 63
// (GameDataRegistry::DropLevelTables); Clear drops every one, for when new
// data bundles have come and each table is to be read from them again.

#include <cstdint>
#include <memory>

#include "engine/text/OrderedMap.h"
#include "game/data/rows/BuildingLevelRow.h"

namespace game {

class DataTableCache {
 public:
  static DataTableCache& Instance();
  static void Clear();

  engine::OrderedMap<int32_t, std::shared_ptr<BuildingLevelTable>> byType;
  std::shared_ptr<BuildingLevelTable> shared;
};

}  // namespace game
