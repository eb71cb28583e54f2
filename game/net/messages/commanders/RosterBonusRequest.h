#pragma once
// Command 180022: the roster's bonus period and its two bonus tables, for
// ProgressRecordManager.

#include <cstdint>
#include <optional>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

class RosterBonusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180022;

  explicit RosterBonusRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // A payload that is none or not an object: true. Every value is a text.
  // The start, the end and the third value (integers) are read until one is
  // missing, which ends the reading (true). Then the two pair lists, each
  // read only when a list (its elements objects): an id and a percent given
  // as a fraction ("0.15" is 15); a fraction that is not a whole number of
  // hundredths, or an id given twice, is a decoding failure. Last the reply
  // counts as complete.
  bool ReadReply(const JsonData* payload) override;

  // ---- read from the reply; none for what it did not reach ----
  std::optional<int64_t> bonusStart;
  std::optional<int64_t> bonusEnd;
  std::optional<int32_t> bonusValueC;
  // Each table when its value was a list that read whole.
  std::optional<engine::OrderedMap<int32_t, int32_t>> variantValues;
  std::optional<engine::OrderedMap<int32_t, int32_t>> unlockDiscounts;
  bool complete = false;  // read to its end: the manager's bonus data is loaded
};

}  // namespace game
