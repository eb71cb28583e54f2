#pragma once
// Command 350002: uses a buff, described by its category, effect kind, value, building type and a fifth number
// (all JSON numbers); the reply is the list of item amounts granted, which the client adds to the buff model's
// reward texts.

#include <cstdint>
#include <vector>

#include "game/net/ServerRequest.h"

namespace game {

// An item amount a buff use granted.
struct BuffReward {
  int32_t id = 0;
  int32_t count = 0;
};

class BuffUseRequest : public ServerRequest {
 public:
  static constexpr int32_t kCommand = 350002;

  explicit BuffUseRequest(ServerRequestCallbackPtr callback);

  std::optional<JsonData> GetParams() override;

  // False for a payload that is not a list. Each element (an object, else a decoding failure) gives one reward.
  bool ReadReply(const JsonData* payload) override;

  int32_t category = 0;
  int32_t effectKind = 0;
  int32_t value = 0;
  int32_t buildingType = 0;
  int32_t fifth = 0;

  // The rewards in reply order, also of a reply refused part-way: those read before the reading stopped.
  std::vector<BuffReward> rewards;
};

}  // namespace game
