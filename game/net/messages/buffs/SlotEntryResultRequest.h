#pragma once
// Command 360007: a second slot-entry message with the entry list of command 360006, which also marks the first
// entry whose value is 0. No parameters.

#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/buffs/SlotFeatureStateRequest.h"

namespace game {

class SlotEntryResultRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360007;

  explicit SlotEntryResultRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object. An entry list that is missing, the no-entries marker or not a
  // list reads as none; otherwise as command 360006, with a group number and a second count per entry.
  bool ReadReply(const JsonData* payload) override;

  int32_t first = 0;
  int32_t fourth = 0;
  int32_t result = 0;
  int32_t group = 0;
  int32_t firstZeroIndex = -1;  // counted from 1
  std::vector<SlotEntryRecord> entries;
};

}  // namespace game
