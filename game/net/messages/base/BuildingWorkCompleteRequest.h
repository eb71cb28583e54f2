#pragma once
// Command 140017: the timed task of a building (an obstacle's clearing) has
// run out; the client already finished it locally. Sends the building id;
// the reply holds five required texts: resources 1 to 3, premium and the
// further player value (PlayerData's fifth amount).
//
// The amounts the caller saw when it built the message, and the building,
// stay in the message for the reply handler; they are not sent. The
// building is held as an engine object: its class lives above the net.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/object/Ref.h"
#include "game/net/ServerRequest.h"

namespace game {

class BuildingWorkCompleteRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 140017;

  explicit BuildingWorkCompleteRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;
  // False for a payload that is not an object and at the first missing text.
  bool ReadReply(const JsonData* payload) override;

  // ---- set by the caller ----
  int32_t buildingId = 0;
  engine::Ref<engine::Object> building;
  int32_t sentWallet1 = 0;
  int32_t sentWallet2 = 0;
  int32_t sentWallet3 = 0;
  int32_t sentPremium = 0;
  int32_t sentFifth = 0;

  // ---- read from the reply, unconverted ----
  std::optional<std::string> replyWallet1;
  std::optional<std::string> replyWallet2;
  std::optional<std::string> replyWallet3;
  std::optional<std::string> replyPremium;
  std::optional<std::string> replyFifth;
};

}  // namespace game
