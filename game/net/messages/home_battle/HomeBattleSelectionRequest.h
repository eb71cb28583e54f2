#pragma once
// The home battle mode's ranking and its premium reward, the premium
// balance, items used during a level and the mode's item selection.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// 280018: the mode's items; both lists are empty (never none) without entries.
class HomeBattleSelectionRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 280018;
  explicit HomeBattleSelectionRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::vector<int32_t> availableIds;
  std::vector<int32_t> selectedIds;
  int32_t selectionValue = 0;
};

}  // namespace game
