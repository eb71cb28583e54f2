#pragma once
// The tutorial's driver. So far the action index the registry's preload
// builds: the actions of each step, in the table's order.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/text/OrderedMap.h"

namespace game {

struct TutorialActionRow;

class TutorialManager {
 public:
  using ActionList = std::vector<std::shared_ptr<const TutorialActionRow>>;

  static TutorialManager& Instance();

  // Loads the registry's tutorial action table when it has none yet and
  // indexes its rows by step.
  void BuildActionIndex();
  // The actions of a step; null for a step without actions.
  const ActionList* GetActions(int32_t step) const { return index_.find(step); }

  // The step the server saved (command 120008).
  void SetStep(int32_t step) { step_ = step; }
  int32_t GetStep() const { return step_; }
  // Finished, or skipped by the build configuration.
  bool IsDone() const;
  void SetDone(bool done) { done_ = done; }

  // Two options of the player-info reply (true for its value 0).
  bool optionFlag1 = false;
  bool optionFlag2 = false;

  static void ResetForTesting();

 private:
  engine::OrderedMap<int32_t, ActionList> index_;
  int32_t step_ = 0;
  bool done_ = false;
};

}  // namespace game
