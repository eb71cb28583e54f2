#pragma once
// Command 180021: a list of commander ids. No parameters; a reply that is not
// a list reads as none.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

class CommanderIdListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 180021;
  explicit CommanderIdListRequest(ServerRequestCallbackPtr callback);
  // Each id a number or a decimal text; anything else is a decoding failure.
  bool ReadReply(const JsonData* payload) override;

  std::vector<int32_t> ids;
};

}  // namespace game
