#pragma once
// Command 140021: the ids of the marked map objects, for the own public
// profile's user id. A reply without the list reads as no ids.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class MarkedIdsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140021;
  explicit MarkedIdsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  // Each id must be a decimal text; another value is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  std::vector<int32_t> ids;
};

}  // namespace game
