#pragma once
// Command 180001: the commander roster, one record per commander id.

#include <cstdint>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

// One commander of the roster as the server keeps it. Times are seconds
// (64-bit, as they may pass 2038); the two finish times are game-clock
// times, the others lengths.
struct RosterRecordData {
  int32_t commanderId = 0;
  int32_t slotSkills[3] = {};
  int64_t slotTimes[3] = {};
  int64_t duration = 0;
  int64_t firstFinishTime = 0;   // the end of status 4
  int64_t secondFinishTime = 0;  // the end of status 5
  int64_t timeA = 0;
  // 0 locked, 3 available, 4 busy until the first finish time, 5 busy until
  // the second.
  int32_t status = 0;
  int32_t kind = 0;
  std::vector<int32_t> ids;
  int32_t variant = 0;
  int32_t level = 1;
  int32_t rankedValue = 1;
  int32_t furtherValue = 0;
  int64_t timeB = 0;
  int32_t slotValues[3] = {};
  int32_t cappedValue = 0;  // at most the top threshold of the level statistics
  int32_t lastValue = 0;
};

class RosterDataRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180001;
  // Commanders above this id are not kept.
  static constexpr int32_t kMaxCommanderId = 16;

  explicit RosterDataRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // The records are emptied first. A payload that is none, not a list or
  // empty: true. Elements that are not objects are skipped. Every value is a
  // text, integers in decimal; a required key missing: false, with the
  // records read before it kept. A record is kept only for an id of at most
  // kMaxCommanderId; an id given twice is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  engine::OrderedMap<int32_t, RosterRecordData> records;
};

}  // namespace game
