#pragma once
// Command 410015: the offers of the feature lobby, for the clan model's timed entries. No parameters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// One offer as the reply gives it.
struct LobbyOffer {
  int32_t id = 0;
  int32_t offerId = 0;
  std::string nickname;
  std::string endTime;  // server seconds as decimal text: the sent time from now
  int32_t premiumPrice = 0;
  float ratio = 0.0f;
};

class LobbyOfferListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410015;

  explicit LobbyOfferListRequest(ServerRequestCallbackPtr callback);

  // False without a payload. Then (a payload that is not a list: none) one offer per object element; the offers
  // read before a failure stay.
  bool ReadReply(const JsonData* payload) override;

  // ---- read from the reply ----
  std::optional<std::vector<LobbyOffer>> offers;  // none without a payload
};

}  // namespace game
