#pragma once
// Command 360006: five numbers of the slot feature and its list of slot entries. No parameters.

#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// One slot entry of the slot feature's lists.
struct SlotEntryRecord {
  int32_t entryId = 0;
  int32_t count = 0;
  int32_t secondCount = 0;
  int32_t value = 0;
  int32_t type = 0;
};

class SlotFeatureStateRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 360006;

  explicit SlotFeatureStateRequest(ServerRequestCallbackPtr callback);

  // False for a payload that is not an object. The five numbers and the value list are read without a test; a
  // missing entry list reads as none; each entry takes its value from the value list at its index (missing: a
  // decoding failure). Appends to entries.
  bool ReadReply(const JsonData* payload) override;

  int32_t first = 0;
  int32_t second = 0;
  int32_t third = 0;
  int32_t fourth = 0;
  int32_t fifth = 0;
  std::vector<SlotEntryRecord> entries;

  // What the reward calendar reads of the five numbers: the current day (1
  // to 7 while the calendar runs), the show suppress (the calendar opens
  // only below 1) and the follow-up count.
  int32_t CurrentDay() const { return third; }
  int32_t ShowSuppress() const { return fourth; }
  int32_t FollowUpCount() const { return fifth; }

  // The id of the last entry of the latest reply, shared by the slot feature.
  static inline int32_t lastEntryId = 0;
};

}  // namespace game
