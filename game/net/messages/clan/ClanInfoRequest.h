#pragma once
// Command 220011: one clan with its members, by a player's user id (mode 1)
// or by clan id (mode 2).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/clan/ClanData.h"

namespace game {

class ClanInfoRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 220011;
  static constexpr int32_t kByUser = 1;
  static constexpr int32_t kByClan = 2;
  explicit ClanInfoRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }
  std::optional<JsonData> GetParams() override;
  // False for a payload that is not an object and at a missing required key
  // (what was read stays); a reply for clan 0 ends after the id. The member
  // list key must be there (a decoding failure otherwise).
  bool ReadReply(const JsonData* payload) override;

  int32_t mode = 0;
  int32_t clanId = 0;
  std::string userId;
  int32_t second = 2;

  ClanData clan;
  std::vector<ClanMemberData> members;
  // For the clan model; it stays read when the member list after it does not.
  std::optional<int32_t> remainingTime;
  // 1 when the clan takes the battle list's first type of challenge (0
  // when the reply leaves it out).
  int32_t challenge = 0;
};

}  // namespace game
