#pragma once
// Chooses what a battle unit goes for: the nearest live hostile object
// within its attack range plus 5 units, from the scene's battle object
// gatherer (made from the gatherer prefab when the scene has none). While a
// recorded battle replays, the target the replay set is returned instead.
//
// Hostile: a structure (a combat entity that is not a unit, and not a wall)
// to an attacking unit; a unit of the other side to any unit. The hostile
// list is filled once, the first time it comes out non-empty.

#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleEntity;
class BattleUnit;

class NearestTargetFinder : public engine::MonoBehaviour {
 public:
  static constexpr float kRangeMargin = 5.0f;
  static constexpr std::string_view kWallName = "Wall";

  void Start() override;

  void SetRecordedTarget(BattleEntity* target);
  // The nearest hostile entity in range, not e's current target; none.
  BattleEntity* FindTarget(BattleUnit& e);

  engine::GameObject* GathererPrefab = nullptr;
  std::vector<engine::Ref<engine::GameObject>> Hostiles;
  std::vector<std::pair<engine::Ref<engine::GameObject>, float>> Candidates;
  engine::Ref<engine::GameObject> Result;
  engine::Ref<BattleEntity> RecordedTarget;
  int32_t ResetValue = 0;
  float Range = 0.0f;
  bool Collected = false;

 private:
  bool IsHostile(const engine::GameObject& object, bool ownSideDefends) const;
};

}  // namespace game
