#pragma once
// Command 220022: the clan's pending entries, each naming a clan and a player.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/clan/ClanData.h"

namespace game {

class ClanPendingListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220022;
  explicit ClanPendingListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  // A payload that is not a list is a decoding failure. Null elements are
  // skipped, other elements that are not objects add an empty entry.
  bool ReadReply(const JsonData* payload) override;

  std::vector<ClanPendingEntry> entries;
};

}  // namespace game
