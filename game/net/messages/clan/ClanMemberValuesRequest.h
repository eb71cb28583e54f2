#pragma once
// Command 220021: one value per member of a clan, by user id.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/clan/ClanData.h"

namespace game {

class ClanMemberValuesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220021;
  explicit ClanMemberValuesRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  // A payload that is not a list is a decoding failure. Null elements are
  // skipped, other elements that are not objects add an empty entry.
  bool ReadReply(const JsonData* payload) override;

  int32_t clanId = 0;
  std::vector<ClanMemberValueEntry> entries;
};

}  // namespace game
