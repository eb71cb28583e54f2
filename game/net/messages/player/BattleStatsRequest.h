#pragma once
// Command 120011: the statistics of a player, by user id, as texts under
// their statistic names.

#include <array>
#include <cstdint>
#include <optional>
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
  // the clan switch (an integer text, for ModeSlotModel's switch), then the
  // game flow's value (an integer text, for GameFlowController). The first
  // statistic must be an integer text too.
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  // The names asked for, the constructor's fixed list.
  std::array<std::string_view, 41> statNames;
  engine::OrderedMap<std::string, std::string> statValues;
  // None when the reply left them out; the switch stays read when the flow
  // value after it does not read.
  std::optional<bool> clanSwitch;
  std::optional<int32_t> flowValue;
  // The first statistic as a number, for the achievements; none when the
  // reply left it out.
  std::optional<int32_t> firstStatistic;
};

}  // namespace game
