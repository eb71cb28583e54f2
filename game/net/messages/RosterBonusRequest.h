#pragma once
// Command 180022: the roster's bonus period, read straight into
// ProgressRecordManager.

#include "game/net/ServerRequest.h"

namespace game {

class RosterBonusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180022;

  explicit RosterBonusRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // A payload that is none or not an object: true. Every value is a text.
  // The start, the end and the third value (integers) go into the manager
  // until one is missing, which ends the reading (true). Then the two pair
  // lists, each read only when a list (its elements objects), replace the
  // manager's tables: an id and a percent given as a fraction ("0.15" is 15);
  // a fraction that is not a whole number of hundredths, or an id given
  // twice, is a decoding failure and leaves that table as it was. Last the
  // manager's loaded flag is set.
  bool ReadReply(const JsonData* payload) override;
};

}  // namespace game
