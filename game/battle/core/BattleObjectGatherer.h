#pragma once
// Lists the battle entity objects present in the battle scene when it
// starts, without the ones already destroyed (state 4) and without the
// scenery whose names mark it as such. The nearest-target finder draws its
// candidates from it.

#include <array>
#include <string_view>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class BattleEntity;

class BattleObjectGatherer : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kDestroyedState = 4;
  // Objects whose names hold one of these are never candidates.
  static constexpr std::array<std::string_view, 5> kSkippedNames = {"Wall", "Decor", "Effect", "Trap", "Marker"};

  // The gatherer of the scene; none before one was created.
  static BattleObjectGatherer* Current();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::vector<engine::Ref<BattleEntity>> FoundObjects;
  std::vector<engine::Ref<BattleEntity>> LiveObjects;

 private:
  static bool HasSkippedName(const BattleEntity& entity);
};

}  // namespace game
