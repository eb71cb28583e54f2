#pragma once
// Command 340001: fetches the player's owned items and waiting rewards. The
// reply is a list of elements, each an item (its key and count) or a reward
// (kind 1: its item key, reward id and amount); the reader keeps those whose
// item key has a row, as the entries the reply handler puts into
// KeyedListRegistry.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// One owned entry of the reply: an item, or a reward of an item (with its
// reward id and amount).
struct KeyedListEntry {
  std::string entryKey;  // the prefix of its kind, then the reward id or the item key
  std::string itemKey;
  bool reward = false;
  std::string rewardId;
  int32_t rewardAmount = 0;
  int32_t count = 0;
  int32_t second = 0;
};

class KeyedListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 340001;
  // The entry keys begin with one of these: rewards, then items.
  static constexpr std::string_view kRewardEntryPrefix = "reward_";
  static constexpr std::string_view kItemEntryPrefix = "item_";

  explicit KeyedListRequest(ServerRequestCallbackPtr callback);

  // The user id, as the caller set it.
  std::optional<JsonData> GetParams() override;
  // Not a list, or an element that is not an object or lacks its kind: a
  // malformed reply; the entries read before it stay.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  std::vector<KeyedListEntry> keyedEntries;
};

}  // namespace game
