#pragma once
// The seven-day daily reward window over one daily reward reply: the day the
// player is on, whether today's reward is claimed, the follow-up offer value
// and the day records. The daily reward call hands it the reply it shows and
// the switch that says the seven days are over.

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/net/messages/SlotFeatureStateRequest.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class DailyRewardWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/DailyReward";

  // Set while the player's day lies outside the seven days.
  static inline bool dailyRewardsEnded = false;
  // The commander the last day's reward gives: the first value of the
  // reply's last day record.
  static inline int32_t finalRewardId = 7;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // Keeps the reply's values and opens.
  void ShowRewards(const SlotFeatureStateRequest& reply);

  int32_t day = 0;
  int32_t claimedToday = 0;
  int32_t followUp = 0;
  std::vector<SlotEntryRecord> days;
};

}  // namespace game
