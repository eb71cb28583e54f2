#pragma once
// Command 410018: the battle's table of per-id factors (BattleState's
// FactorTable, which the client fills from the message). No parameters.

#include <cstdint>
#include <optional>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

struct BattleFactorEntry {
  int32_t factorId = 0;
  float factor1 = 0.0f;
  float factor2 = 0.0f;
  float factor3 = 0.0f;
  float factor4 = 0.0f;
};

class BattleFactorTableRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410018;

  explicit BattleFactorTableRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // A payload that is not a list reads as nothing (true). Each element an
  // entry (an element that is no object an entry at 0): the id, number or
  // text, and four factors from their text form. A repeated id or a value
  // that does not read fails the reply, and the table is to be emptied, so
  // the battle asks again rather than keep part of it.
  bool ReadReply(const JsonData* payload) override;

  // The entries by id, once the whole list read; none for a payload that is
  // no list.
  std::optional<engine::OrderedMap<int32_t, BattleFactorEntry>> entries;
  // The list did not read wholly: the client empties its table.
  bool refused = false;
};

}  // namespace game
