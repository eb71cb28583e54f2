#pragma once
// Command 220004: the clans a search text finds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/clan/ClanData.h"

namespace game {

class ClanSearchRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220004;
  explicit ClanSearchRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  // Nothing read for a payload that is not a list; elements that are not
  // objects are skipped; a missing key refuses the reply (the clans before
  // it stay).
  bool ReadReply(const JsonData* payload) override;

  std::string searchText;
  std::vector<ClanData> clans;
  bool listGiven = false;  // the reply held a list (maybe empty)
};

}  // namespace game
