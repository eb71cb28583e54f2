#pragma once
// One reward the server grants in a reply: the data key naming what is
// granted, the reference text that identifies the grant towards the server,
// and the amount. Applying it changes the player's values by its reward type
// and then reports the grant (command 340006).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/models/DataItem.h"

namespace game {

class RewardGrant : public DataItem {
 public:
  // Reward types.
  static constexpr ItemType kPremium = ItemType::RewardPremium;
  static constexpr ItemType kResource1 = ItemType::RewardResource1;
  static constexpr ItemType kResource2 = ItemType::RewardResource2;
  static constexpr ItemType kResource3 = ItemType::RewardResource3;
  static constexpr ItemType kCappedPoints = ItemType::RewardCappedPoints;
  static constexpr ItemType kCounterPoints = ItemType::RewardCounterPoints;
  static constexpr ItemType kKind22 = ItemType::Reward22;
  static constexpr ItemType kKind23 = ItemType::Reward23;
  static constexpr ItemType kNoLocalEffect{101};  // tokens the server alone counts
  static constexpr int32_t kBlockedNoRoom = 12;  // GetBlockReason when the amount does not fit

  // Texts of the analytics event a kind-23 grant sends.
  static constexpr std::string_view kKind23EventName = "reward_grant";
  static constexpr std::string_view kKind23EventLabel = "kind23";
  static constexpr std::string_view kKind23EventCategory = "reward";

  // None when the key has no row.
  static std::unique_ptr<RewardGrant> Create(const std::string& key, const std::string& referenceText,
                                             int32_t amount);
  RewardGrant(const std::string& key, std::string referenceText, int32_t amount);

  // The reward type of a data key; none (0) for a key outside the table.
  static ItemType TypeForKey(std::string_view key);

  int32_t GetBlockReason() const override;
  // The row's description text with the amount as its argument.
  std::string GetDescription() const override;
  bool Apply() override;

  std::string referenceText;
  int32_t amount = 0;
  ItemType rewardType{};
};

}  // namespace game
