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

struct SquadPresetRecord {
  int32_t presetId = 0;
  std::vector<UnitCountRecord> units;
};

// 140041: the presets of an owner. The reply is a list of presets; a preset
// whose unit list is not a list keeps no units.
class SquadPresetsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140041;
  explicit SquadPresetsRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string ownerId;
  int32_t kind = 0;
  std::vector<SquadPresetRecord> presets;
};

}  // namespace game
