#pragma once
// The ability prefabs of the demo content's table, for tests that cast
// abilities through the registry.

#include <gtest/gtest.h>

#include "game/battle/demo/DemoBattleContent.h"

namespace game {

inline void RegisterAbilityPrefabTable() {
  DemoBattleContent content;
  ASSERT_TRUE(content.Load(DemoBattleContent::SourceDirectory()));
  ASSERT_FALSE(content.abilityPrefabs().empty());
  content.RegisterAbilityPrefabs();
}

}  // namespace game
