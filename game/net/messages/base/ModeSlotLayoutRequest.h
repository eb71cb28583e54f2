#pragma once
// Squad presets, a mode slot's building layout and one client setting
// (commands 140041 to 140045).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/base/BuildingGroupMoveRequest.h"
#include "game/net/messages/UnitCountRecord.h"

namespace game {

// 140044: stores a mode slot's layout; the positions travel only when set
// (the caller leaves them out for a slot that is not the active one). A
// reply that is not an object is taken unread.
class ModeSlotLayoutRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140044;
  explicit ModeSlotLayoutRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  int32_t mode = 0;
  int32_t layoutSlot = 0;
  std::optional<std::vector<BuildingMove>> positions = std::vector<BuildingMove>{};
  int32_t result = 0;
};

}  // namespace game
