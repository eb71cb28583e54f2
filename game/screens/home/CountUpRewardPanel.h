#pragma once
// The result window of a battle, whose amounts count up. So far the line of
// the remaining daily uses, which keeps the text it shows; the window's
// elements come with its prefab.

#include <string>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class CountUpRewardPanel : public Screen2DHandler {
 public:
  // From two remaining uses of DailyUsageModel on, the text of them; fewer
  // leave the line as it is.
  void RefreshRemainingUses();

  std::string remainingUsesText;
};

}  // namespace game
