#pragma once
// Command 220006: the clan's list of player entries.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/clan/ClanData.h"

namespace game {

class ClanPlayerEntryListRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220006;
  explicit ClanPlayerEntryListRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  // Nothing read for a payload that is not a list; elements that are not
  // objects are skipped; a missing key refuses the reply (the entries before
  // it stay).
  bool ReadReply(const JsonData* payload) override;

  int32_t clanId = 0;  // the last entry's
  std::vector<ClanPlayerEntry> entries;
};

}  // namespace game
