#pragma once
// The home battle mode's ranking and its premium reward, the premium
// balance, items used during a level and the mode's item selection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// 280020: taps an item of the selection; the selected ids after it.
class HomeBattleSelectRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280020;
  explicit HomeBattleSelectRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t itemId = 0;
  int32_t mode = 0;  // a code of SelectionUseMode
  std::vector<int32_t> selectedIds;
};

}  // namespace game
