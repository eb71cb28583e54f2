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

  static void ResetForTesting();

 private:
  engine::OrderedMap<int32_t, ActionList> index_;
};

}  // namespace game
