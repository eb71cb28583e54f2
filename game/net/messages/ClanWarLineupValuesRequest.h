#pragma once
// Command 320010: the lineup values of the war's participants, written into
// the clan war model's entries as they are read.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/base/ClanWarModel.h"
#include "game/net/ServerRequest.h"

namespace game {

class ClanWarLineupValuesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320010;

  explicit ClanWarLineupValuesRequest(ServerRequestCallbackPtr callback);

  // A list; elements without a known participant are passed over.
  bool ReadReply(const JsonData* payload) override;

  // The participants the reply updated, the player's own entry left out.
  std::vector<std::shared_ptr<ClanWarParticipant>> otherParticipants;
};

}  // namespace game
