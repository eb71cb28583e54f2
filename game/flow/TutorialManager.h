#pragma once
// The tutorial's driver. So far the action index the registry's preload
// builds (the actions of each step, in the table's order) and the step and
// machine state that screens and the log read.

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
  // The current step; 0 before the tutorial started.
  int32_t GetStep() const { return step_; }
  // The machine state, 1 to 9; 0 before the tutorial started.
  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  // The tutorial is over, or skipped by the build switch.
  bool IsDone() const;
  bool HasNoConfirmedStep() const { return confirmedStep_ == 0; }
  int32_t confirmedStep_ = 0;
  // Over for most screens: done, or from step 140 on.
  bool IsFinished() const { return IsDone() || step_ >= 140; }
  void SetDone(bool done) { done_ = done; }

  // Two options of the player-info reply (true for its value 0).
  bool optionFlag1 = false;
  bool optionFlag2 = false;

  static void ResetForTesting();

 private:
  engine::OrderedMap<int32_t, ActionList> index_;
  int32_t step_ = 0;
  int32_t state_ = 0;
  bool done_ = false;
};

}  // namespace game
