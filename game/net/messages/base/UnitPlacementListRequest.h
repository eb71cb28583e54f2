#pragma once
// Command 140023: the player's placed units as bar-separated texts, for the
// account's user id (sent under the user-id key, not the id-text key).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class UnitPlacementListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140023;
  explicit UnitPlacementListRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  // False for a payload that is not a list; an empty list leaves `texts`
  // unset. A null element reads as the empty text, any other non-text value
  // is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  std::optional<std::vector<std::string>> texts;
};

}  // namespace game
