#pragma once
// Holds one reward about to be shown to the player in the reward scene and
// grants it. A plain lazily created singleton, never reset. Only the storing
// of a reward to show is here yet; the presentation object, the reward scene
// window and the claim steps join it with their windows.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/RewardSet.h"

namespace game {

class GameItem;

// One amount of the reward and the total the source reports with it.
struct RewardGain {
  int32_t gain = 0;
  int32_t total = 0;
  friend bool operator==(const RewardGain&, const RewardGain&) = default;
};

class SceneStateController {
 public:
  static SceneStateController& Instance();
  static void ResetForTesting();

  // The sixteen gain/total values, in field order.
  struct Gains {
    RewardGain resource1, resource2, resource3, premium, cappedPoints, counterPoints, seventh, eighth;
  };

  // Stores everything (tier clamped to -1..4) and notes the wallet's premium.
  void SetAndShow(std::vector<std::shared_ptr<GameItem>> items, const Gains& gains, int32_t key, int32_t amount,
                  std::vector<RewardEntry> rewards, bool source, int32_t presentationVariant,
                  int32_t presentationTier);

  std::vector<std::shared_ptr<GameItem>> dataItems;
  Gains amounts;
  int32_t itemKey = 0;
  int32_t itemAmount = 0;
  int32_t premiumAtSet = 0;
  std::vector<RewardEntry> itemRewards;
  int32_t variant = 0;
  int32_t tier = 0;
  bool sourceFlag = false;
  // Counts SetAndShow calls (tests and the reward scene tell a new reward).
  int32_t shown = 0;

 private:
  SceneStateController() = default;
};

}  // namespace game
