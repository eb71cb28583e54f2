#pragma once
// Command 320003: cancels the search for an opposing clan.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarSearchCancelRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320003;

  explicit ClanWarSearchCancelRequest(ServerRequestCallbackPtr callback);

  // An object; its result value is optional.
  bool ReadReply(const JsonData* payload) override;

  int32_t result = 0;
};

}  // namespace game
