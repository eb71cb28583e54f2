#pragma once
// Squad presets, a mode slot's building layout and one client setting
// (commands 140041 to 140045).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/BuildingGroupMoveRequest.h"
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

// 140042: saves a preset; only the unit ids travel. Result 1 means saved.
class SquadPresetSaveRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140042;
  explicit SquadPresetSaveRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;
  bool ReadReply(const JsonData* payload) override;

  std::string userId;
  int32_t presetId = 0;
  std::vector<UnitCountRecord> units;
  int32_t result = 0;
};

// 140043: selects a preset. The reply is not read.
class SquadPresetSelectRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140043;
  explicit SquadPresetSelectRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  std::string userId;
  int32_t presetId = 0;
};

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

// 140045: one setting value, 0 when the reply leaves it out.
class SettingValueRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140045;
  explicit SettingValueRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t result = 0;
};

}  // namespace game
