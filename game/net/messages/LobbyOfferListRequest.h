#pragma once
// Command 410015: the offers of the feature lobby, which the reader stores in the clan model (and marks new ones
// in the preferences). No parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class LobbyOfferListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410015;

  explicit LobbyOfferListRequest(ServerRequestCallbackPtr callback);

  // False without a payload. Empties the clan model's offers, then (a payload that is not a list: none) appends
  // one offer per object element; an offer not seen before is marked in the preferences.
  bool ReadReply(const JsonData* payload) override;
};

}  // namespace game
