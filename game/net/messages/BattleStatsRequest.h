#pragma once
// Command 120011: the statistics of a player, by user id, as texts under
// their statistic names.

#include <array>
#include <string>
#include <string_view>

#include "engine/text/OrderedMap.h"
#include "game/net/ServerRequest.h"

namespace game {

class BattleStatsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 120011;

  explicit BattleStatsRequest(ServerRequestCallbackPtr callback);

  // The user id (a text).
  std::optional<JsonData> GetParams() override;
  // The payload is an object. statValues becomes new and takes each of the
  // statNames the payload holds (a text), in the names' order. Beside them:
  // the clan switch (an integer text) sets ModeSlotModel's switch, and the
  // game flow's value (an integer text) goes to GameFlowController. The first
  // statistic must be an integer text too.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  // The names asked for, the constructor's fixed list.
  std::array<std::string_view, 41> statNames;
  engine::OrderedMap<std::string, std::string> statValues;
};

}  // namespace game
