#pragma once
// Unit level commands of family 16: the levels and the three upgrade lanes
// at start-up, and starting, reporting, finishing or buying a unit type's
// next level. The lane parameter is the type's upgrade lane, which the
// client gives with the type.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/net/ServerRequest.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {

struct UnitLevelRecord {
  int32_t unitType = 0;
  int32_t level = 0;
};

// 160001: elements that are not objects are skipped; a missing or null
// level gives 0.
class UnitLevelsRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 160001;
  explicit UnitLevelsRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  std::vector<UnitLevelRecord> levels;
};

// 160002: starts the next level of a unit type.
class UnitLevelStartRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 160002;
  explicit UnitLevelStartRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t unitType = 0;
  int32_t lane = 0;  // the type's upgrade lane
};

// 160003: the level's time ran out; any reply is taken.
class UnitLevelDoneRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 160003;
  explicit UnitLevelDoneRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t unitType = 0;
  int32_t lane = 0;  // the type's upgrade lane
};

// 160004: finishes the running level with premium currency.
class UnitLevelFinishNowRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 160004;
  explicit UnitLevelFinishNowRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t unitType = 0;
  int32_t lane = 0;  // the type's upgrade lane
  int32_t premiumAmount = 0;
};

// 160005: the three lanes, each optional; a lane that is there needs both
// its unit type and its start time (Unix seconds, 64-bit so they pass
// 2038). A reply that is not an object is taken unread.
class UnitLevelLanesRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 160005;
  explicit UnitLevelLanesRequest(ServerRequestCallbackPtr callback);
  bool ReadReply(const JsonData* payload) override;

  int32_t lane1Unit = 0;
  int64_t lane1Start = 0;
  int32_t lane2Unit = 0;
  int64_t lane2Start = 0;
  int32_t lane3Unit = 0;
  int64_t lane3Start = 0;
};

// 160006: buys the next level at once.
class UnitLevelInstantRequest : public WalletReplyRequest {
 public:
  static constexpr int32_t kCommand = 160006;
  explicit UnitLevelInstantRequest(ServerRequestCallbackPtr callback);
  std::optional<JsonData> GetParams() override;

  int32_t unitType = 0;
  int32_t premiumAmount = 0;
};

}  // namespace game
