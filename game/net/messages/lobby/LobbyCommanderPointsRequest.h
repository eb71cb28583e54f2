#pragma once
// Command 410010: reports a commander's skill use in a lobby battle; the
// reply gives the new capped points and a second value.

#include <cstdint>

#include "game/net/ServerRequest.h"

namespace game {

class LobbyCommanderPointsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 410010;

  explicit LobbyCommanderPointsRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) {
    command = kCommand;
  }

  // The five values as decimal texts.
  std::optional<JsonData> GetParams() override;
  // A payload that is none or not an object reads as nothing (true); else
  // both values are required decimal texts.
  bool ReadReply(const JsonData* payload) override;

  int32_t commanderId = 0;
  int32_t slotValue = 0;
  int32_t useKind = 0;
  int32_t useCount = 0;
  int32_t pointsSpent = 0;
  int32_t cappedPoints = 0;
  int32_t secondValue = 0;
  // True once both values were read (false for a reply read as nothing).
  bool pointsRead = false;
};

}  // namespace game
