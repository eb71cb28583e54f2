#pragma once
// Command 410018: the battle's table of per-id factors (BattleState's
// FactorTable). No parameters.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class BattleFactorTableRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410018;

  explicit BattleFactorTableRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // A payload that is not a list reads as nothing (true). Each element an
  // entry (an element that is no object an entry at 0): the id, number or
  // text, and four factors from their text form. A repeated id or a value
  // that does not read fails the reply and leaves the table empty, so the
  // battle asks again rather than keep part of it.
  bool ReadReply(const JsonData* payload) override;
};

}  // namespace game
