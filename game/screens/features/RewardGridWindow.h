#pragma once
// The grid of rewards a claim brought. What stands is what the claims hand
// it: the reward keys and their amount texts, in the same order. Its cells
// come with pending(RewardGridWindow::BuildPrefab).

#include <string>
#include <utility>
#include <vector>

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class RewardGridWindow : public Screen2DHandler {
 public:
  void ShowRewards(std::vector<std::string> keys, std::vector<std::string> amounts) {
    rewardKeys = std::move(keys);
    rewardAmounts = std::move(amounts);
  }

  std::vector<std::string> rewardKeys;
  std::vector<std::string> rewardAmounts;
};

}  // namespace game
