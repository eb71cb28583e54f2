#pragma once
// Command 140002 as the player-data loader sends it for its bonus list: no
// parameters; the reply is a list of objects, each with an id and a value as
// decimal texts. An element that cannot be read is skipped (and logged), so
// one bad record does not cost the rest of the list.

#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

struct IdValuePair {
  int32_t id = 0;
  int32_t value = 0;
};

class IdValuePairsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140002;

  explicit IdValuePairsRequest(ServerRequestCallbackPtr callback);

  // Empties pairs first. False only for a payload that is not a list.
  bool ReadReply(const JsonData* payload) override;

  std::vector<IdValuePair> pairs;
};

}  // namespace game
