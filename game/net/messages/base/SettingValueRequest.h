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

// 140045: one setting value, 0 when the reply leaves it out.
class SettingValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140045;
  explicit SettingValueRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t result = 0;
};

}  // namespace game
