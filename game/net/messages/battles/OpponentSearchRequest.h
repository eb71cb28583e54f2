#pragma once
// Command 210002: searches an opponent for an attack. A reply whose payload is
// an object names the opponent and the battle; any other payload (but none)
// means the search found nobody, and the message still completes.

#include <cstdint>
#include <string>

#include "game/net/ServerRequest.h"

namespace game {

class OpponentSearchRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 210002;

  explicit OpponentSearchRequest(ServerRequestCallbackPtr callback);

  // target user id (a text), search kind (a number).
  std::optional<JsonData> GetParams() override;
  // None: false. Not an object: found = false, true. Otherwise found = true
  // and, in order: battle id, opponent id, name, avatar (required), note
  // (optional, the yes text when absent), level, flow value (required), clan
  // name and badge, record values 1 to 5, the four wallet amounts, type,
  // variant and value of the opponent (all optional).
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  std::string targetUserId;  // empty: any opponent
  int32_t searchKind = 0;    // 1 any or named, 2 marked player, 3 no battle won yet, 4 challenge

  // ---- read from the reply ----
  bool found = false;
  int64_t battleId = 0;
  std::string opponentUserId;
  std::string opponentName;
  std::string opponentAvatar;
  std::string opponentNote;
  int32_t opponentLevel = 0;
  std::string opponentClanName;
  std::string opponentClanBadge;
  int32_t recordValue1 = 0;
  int32_t recordValue2 = 0;
  int32_t recordValue3 = 0;
  int32_t flowValue = 0;
  int32_t recordValue4 = 0;
  int32_t recordValue5 = 0;
  int32_t wallet1 = 0;
  int32_t wallet2 = 0;
  int32_t wallet3 = 0;
  int32_t walletPremium = 0;
  int32_t opponentType = 1;
  int32_t opponentVariant = 1;
  int32_t opponentValue = 0;
};

}  // namespace game
