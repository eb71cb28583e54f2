#pragma once
// The item types of the keyed item table (DataItemRow::itemType, column 1):
// what an item does when used and how a reward set carries it. The values
// are the table's codes.

#include <cstdint>

namespace game {

enum class ItemType : int32_t {
  TimerFirst = 1,            // the first timer item for buildings of its target types
  ServerTimer = 4,           // a timer item that only the server applies
  TimerLast = 8,             // the last timer item; the server alone applies it too
  ShortenConstruction = 9,   // moves one building's construction end earlier
  TimedStateA = 10,          // extends timed state A of the player data
  TimedStateB = 11,          // extends timed state B of the player data
  RewardPremium = 12,        // a reward amount of premium currency
  RewardResource1 = 13,      // a reward amount of the first resource
  RewardResource2 = 14,      // a reward amount of the second resource
  RewardResource3 = 15,      // a reward amount of the third resource
  RewardCappedPoints = 16,   // a reward amount of capped points
  RewardCounterPoints = 17,  // a reward amount of counter points
  ServerOnly18 = 18,         // used by the server alone; no finer role shows
  RewardBundle = 19,         // opens a bundle of rewards with its own request
  BuildingItem = 20,         // tied to a building type; used by the server alone
  NumberedReward = 21,       // a reward whose key is a number, kept apart from the items
  Reward22 = 22,             // a reward amount; no finer role shows
  Reward23 = 23,             // a reward amount; no finer role shows
  ProductionFirst = 31,      // the first item for a production building with queued units
  ProductionLast = 34,       // the last of them
  LevelFirst = 41,           // the first item for a building with unit-level progress
  LevelLast = 44,            // the last of them
  TimedEffect1 = 50,         // the game flow's first timed effect; the server applies it
  TimedEffect2 = 51,         // the game flow's second timed effect
  TimedEffect3 = 52,         // the game flow's third timed effect
  ServerOnly100 = 100,       // used by the server alone; no finer role shows
};

// The reward kinds: a reward set carries these as amounts, not as items.
constexpr bool IsRewardItemType(ItemType type) {
  switch (type) {
    case ItemType::RewardPremium:
    case ItemType::RewardResource1:
    case ItemType::RewardResource2:
    case ItemType::RewardResource3:
    case ItemType::RewardCappedPoints:
    case ItemType::RewardCounterPoints:
    case ItemType::Reward22:
    case ItemType::Reward23:
      return true;
    default:
      return false;
  }
}

}  // namespace game
