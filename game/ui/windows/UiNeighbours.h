#pragma once
// What the window layer asks of classes of later subsystems that do not
// exist yet: the tutorial step (game flow) and a battle statistic (game
// flow). Each entry is replaced by a direct call on its owner once that
// class lands; until then the owner's code, or a test, sets the function
// here. Unset, they answer as a fresh client would: step 0, counters 0.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game {

class UiNeighbours {
 public:
  using StepSource = std::function<int32_t()>;
  using CounterSource = std::function<int64_t(std::string_view key)>;

  // TutorialManager::GetStep.
  static int32_t TutorialStep();
  // BattleStatsModel::GetValue.
  static int64_t BattleStatValue(std::string_view key);

  static void SetTutorialStepSource(StepSource source);
  static void SetBattleStatSource(CounterSource source);

  static void ResetForTesting();
};

}  // namespace game
