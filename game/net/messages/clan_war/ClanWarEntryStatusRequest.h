#pragma once
// Command 320004: the player's own registration for the clan war and the
// number of registered members.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class ClanWarEntryStatusRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 320004;

  explicit ClanWarEntryStatusRequest(ServerRequestCallbackPtr callback);

  // An object of optional values; the registration flag counts when it is 1.
  bool ReadReply(const JsonData* payload) override;

  bool registered = false;
  int32_t entryCount = 0;
};

}  // namespace game
